# What the scripts in tools/ share: where things are, how a step reports, and how Debian packages are fetched.

checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vantrell

say() { echo "-- $*" >&2; }

die() {
  echo "${0##*/}: $*" >&2
  exit 1
}

as_root() { if ((EUID == 0)); then "$@"; else sudo "$@"; fi; }

# fingerprint < TEXT: a short name that changes whenever the text does.
fingerprint() { sha256sum | cut -c1-12; }

# step DESCRIPTION COMMAND...: announces the command, and shows the end of its output only if it fails.
step() {
  local description=$1 log status
  shift
  say "$description"
  log=$(mktemp)
  # Not `if (...)` or `(...) || ...`: bash ignores -e in everything that runs as part of a condition.
  set +e
  (set -e; "$@") </dev/null &>"$log"
  status=$?
  set -e
  ((status == 0)) || tail -n 40 "$log" >&2
  rm -f "$log"
  ((status == 0)) || die "failed: $description"
}

# cached FOLDER FUNCTION: makes sure that FOLDER exists, calling FUNCTION to fill it if it does not.
#
# FUNCTION writes its results to $stage and may use $scratch. $stage becomes FOLDER only after it has succeeded, so a
# folder in the cache is always complete. Checkouts that want the same folder take turns.
cached() {
  local folder=$1 fill=$2
  [[ -d $folder ]] && return
  mkdir -p "${folder%/*}"
  (
    flock -n 9 || { say "Waiting for another process to finish $folder" && flock 9; }
    [[ -d $folder ]] && exit
    partial=$folder.partial stage=$folder.partial/stage scratch=$folder.partial/scratch
    trap 'rm -rf "$partial"' EXIT
    rm -rf "$partial"
    mkdir -p "$stage" "$scratch"
    "$fill"
    mv "$stage" "$folder"
  ) 9>"$folder.lock"
}

# debian_mirror RELEASE: the address from which this machine gets that release; nothing if it has none.
debian_mirror() {
  apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' 'Origin: Debian' "Codename: $1" | sed -n 1p
}

# use_archive FOLDER ARCHITECTURE TYPE RELEASE...: points private_apt at package lists of its own, kept in FOLDER, so
# that sources, backports and foreign packages can be fetched without changing the machine's configuration.
# TYPE is deb or deb-src.
use_archive() {
  local state=$1 architecture=$2 type=$3 release mirror
  shift 3
  mkdir -p "$state"/{lists,archives}/partial
  : >"$state/status"
  [[ -n $(debian_mirror bookworm) ]] || as_root apt-get update || true # a container often comes without its lists
  for release; do
    mirror=$(debian_mirror "${release%-backports}")
    [[ -z $mirror ]] || echo "$type [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $release main"
  done >"$state/sources.list"
  [[ -s $state/sources.list ]] || die "apt knows no mirror of Debian 12 (bookworm)"
  apt_options=(
    -o APT::Sandbox::User="$(id -un)" -o Acquire::Retries=3
    -o APT::Architecture="$architecture" -o APT::Architectures="$architecture"
    -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$state/lists" -o Dir::State::status="$state/status" -o Dir::Cache="$state"
  )
  private_apt get update
}

# private_apt get|cache ARG...: apt-get or apt-cache on the lists chosen by use_archive.
private_apt() { "apt-$1" -q "${apt_options[@]}" "${@:2}"; }

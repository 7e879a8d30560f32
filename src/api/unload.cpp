// What the library gives back as it is unloaded, beyond its own objects.

namespace __gnu_cxx {
void __freeres();
}  // namespace __gnu_cxx

namespace {

// The C++ runtime sets a block aside for exceptions thrown when memory has run out, and would never free it: a host
// that loads the library again and again would lose that block each time. It goes with the last of the statics, when
// nothing can be thrown any more.
struct RuntimeReserve {
  ~RuntimeReserve() { __gnu_cxx::__freeres(); }
};
[[gnu::init_priority(101)]] const RuntimeReserve s_runtimeReserve;

}  // namespace

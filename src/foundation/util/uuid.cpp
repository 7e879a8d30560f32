#include "foundation/util/uuid.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace dovirederuro::util {

VCPtr<data::IVCString> VCUUID::Generate() {
  return data::VCString::FormatRef("%s", boost::uuids::to_string(boost::uuids::random_generator()()));
}

}  // namespace dovirederuro::util

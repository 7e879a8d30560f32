// The vocabulary that the rest of the library is written in, made visible inside namespace tovi.
//
//   PoolScope pool;                                    // every export, window procedure, task and thread opens one
//   IVCString* id = VCString::FromUTF8(text);          // factories auto-release: valid until `pool` ends
//   m_id = id;                                         // a VCPtr member keeps it for longer
//   VCPtr<Job> job = Make<Job>(id);                    // an owned new object; New<Job>(id) is an auto-released one
//   if (id->Equals("main"_s)) ...                      // a constant text
//   for (auto* name : Each<IVCString>(list)) ...       // checked casts; also Entries<Key, Value>(map)
//   VCLog::Info("Loaded %@ from %s", m_id, path);      // takes holders and standard strings, never throws
//   Guarded("PanelProc", [&] { ... });                 // logs whatever is thrown instead of letting it escape
//   using Key = Owned<HKEY, RegCloseKey>;              // an owner for anything that must be given back
//
// Files, threads, processes, XML and JSON have headers of their own.
#pragma once

#include "foundation/base/cast.h"
#include "foundation/base/exception.h"
#include "foundation/base/guard.h"
#include "foundation/base/object.h"
#include "foundation/base/owned.h"
#include "foundation/base/pool.h"
#include "foundation/base/ptr.h"
#include "foundation/data/each.h"
#include "foundation/data/list.h"
#include "foundation/data/literal.h"
#include "foundation/data/map.h"
#include "foundation/data/mutable_string.h"
#include "foundation/data/number.h"
#include "foundation/data/string.h"
#include "foundation/data/value.h"
#include "foundation/util/log.h"

namespace dovirederuro::io {}
namespace dovirederuro::system {}

namespace tovi {
using namespace dovirederuro;
using namespace dovirederuro::base;
using namespace dovirederuro::data;
using namespace dovirederuro::io;
using namespace dovirederuro::system;
using namespace dovirederuro::thread;
using namespace dovirederuro::util;
}  // namespace tovi

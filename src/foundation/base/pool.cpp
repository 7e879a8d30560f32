#include "foundation/base/pool.h"

#include <span>

#include "foundation/base/guard.h"

namespace dovirederuro {
namespace base {

// A thread's outermost pool outlives its scope and serves the next one, and a pool opened inside another is kept by
// that one for the next scope at its depth, so a scope usually costs no allocation.
class AutoReleasePool final : public IVCAutoReleasePool, public thread::TLS::Base {
 public:
  static AutoReleasePool* Innermost(const thread::VCThreadData& data) {
    return static_cast<AutoReleasePool*>(data.m_pool);
  }

  static AutoReleasePool* Open(thread::VCThreadData& data) {
    AutoReleasePool* pool = Innermost(data);
    if (pool && pool->m_inUse && pool->m_spare) {
      pool = std::exchange(pool->m_spare, nullptr);
      pool->m_isSpare = false;
      data.m_pool = pool;
    } else if (!pool || pool->m_inUse) {
      pool = new AutoReleasePool(data);
    }
    pool->m_inUse = true;
    return pool;
  }

  void Release() noexcept override {
    Drain();
    m_inUse = false;
    if (!m_parent) return;
    m_data.m_pool = m_parent;
    m_isSpare = true;
    if (m_parent->m_spare) return delete this;
    m_parent->m_spare = this;
  }

  void Dispose() override { delete this; }

  bool IsInUse() const { return m_inUse; }

  void Add(const IVCType* object) {
    if (!m_chunk) return IVCType::Release(object);
    if (m_chunkCount == kChunkSize) {
      m_chunk = new Chunk(m_chunk);
      m_chunkCount = 0;
    }
    m_chunk->objects[m_chunkCount++] = object;
  }

 private:
  static constexpr int kChunkSize = 127;

  struct Chunk {
    explicit Chunk(Chunk* previous) : older(previous) {}

    Chunk* const older;
    const IVCType* objects[kChunkSize];
  };

  explicit AutoReleasePool(thread::VCThreadData& data) : m_data(data), m_parent(Innermost(data)) { data.m_pool = this; }

  ~AutoReleasePool() override {
    if (!m_isSpare) {
      Drain();
      m_data.m_pool = m_parent;
    }
    delete m_spare;
  }

  void Drain() noexcept {
    Chunk* chunk = std::exchange(m_chunk, nullptr);
    // Also true of an idle pool that is disposed of: a destructor that opens a scope must get a pool of its own.
    m_inUse = true;
    while (m_data.m_pool != this) m_data.m_pool->Dispose();

    for (int count = m_chunkCount; chunk; count = kChunkSize) {
      for (const IVCType* object : std::span(chunk->objects, count)) IVCType::Release(object);
      Chunk* released = std::exchange(chunk, chunk->older);
      if (released != &m_firstChunk) delete released;
    }
    m_chunk = &m_firstChunk;
    m_chunkCount = 0;
  }

  thread::VCThreadData& m_data;
  AutoReleasePool* const m_parent;
  // Drained and out of the thread's chain, waiting to be opened again.
  AutoReleasePool* m_spare = nullptr;
  bool m_isSpare = false;
  bool m_inUse = false;
  Chunk m_firstChunk{nullptr};
  Chunk* m_chunk = &m_firstChunk;  // Null while the pool drains.
  int m_chunkCount = 0;
};

IVCAutoReleasePool* IVCAutoReleasePool::Create() { return AutoReleasePool::Open(thread::VCThreadData::Get()); }

}  // namespace base

namespace {

void WithInnermostPool(auto&& use) noexcept {
  base::VCFatal::Guard("dovirederuro::IVCType::AutoRelease",
                       [&] { use(base::AutoReleasePool::Innermost(thread::VCThreadData::Get())); });
}

}  // namespace

void IVCType::AddToPool(const IVCType* object) noexcept {
  if (!object || object->IsStatic()) return;
  WithInnermostPool([&](base::AutoReleasePool* pool) {
    if (pool) return pool->Add(object);
    util::VCLog::Error(
        "*** IVCAutoReleasePool: Object %p of class %& autoreleased with no pool in place - just leaking", object,
        object);
  });
}

void impl::ReleaseAfterScope(const IVCType* object) noexcept {
  if (!object) return;
  WithInnermostPool([&](base::AutoReleasePool* pool) {
    if (pool && pool->IsInUse()) return pool->Add(object);
    IVCType::Release(object);
  });
}

}  // namespace dovirederuro

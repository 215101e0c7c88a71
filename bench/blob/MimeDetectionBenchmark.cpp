#include "blob/MimeDetection.h"

#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <cstring>

namespace {

// A BLOB of `size` bytes that no signature matches, so that detection walks
// the whole table. The big one is an untouched anonymous mapping: its pages
// cost nothing until detection reads the first of them.
class Blob
{
public:
    explicit Blob(qsizetype size)
        : m_size(size)
    {
        void *mapped = mmap(nullptr, std::size_t(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                            -1, 0);
        if (mapped == MAP_FAILED)
            return;
        m_memory = static_cast<char *>(mapped);
        std::memcpy(m_memory, "no magic here", 13);
        m_data = QByteArray::fromRawData(m_memory, size);
    }
    ~Blob()
    {
        if (m_memory)
            munmap(m_memory, std::size_t(m_size));
    }
    Blob(const Blob &) = delete;
    Blob &operator=(const Blob &) = delete;

    [[nodiscard]] const QByteArray &data() const { return m_data; }

private:
    qsizetype m_size;
    char *m_memory = nullptr;
    QByteArray m_data;
};

void BM_DetectUnknown(benchmark::State &state)
{
    const Blob blob(state.range(0));
    if (blob.data().isEmpty()) {
        state.SkipWithError("could not map the BLOB");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(MimeDetection::detect(blob.data()));
}

void BM_DetectPng(benchmark::State &state)
{
    const Blob blob(state.range(0));
    std::memcpy(const_cast<char *>(blob.data().constData()), "\x89PNG\r\n\x1a\n", 8);
    for (auto _ : state)
        benchmark::DoNotOptimize(MimeDetection::detect(blob.data()));
}

} // namespace

BENCHMARK(BM_DetectUnknown)->Arg(1024)->Arg(qint64(1) << 30);
BENCHMARK(BM_DetectPng)->Arg(1024)->Arg(qint64(1) << 30);
BENCHMARK_MAIN();

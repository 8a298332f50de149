// The exported entries of libnhw32.so.

#include "outside/nhw32/nhw32.h"

#include "outside/nhw32/capture_worker.h"
#include "outside/nhw32/gbk_text.h"

#include <memory>
#include <mutex>

#define NHW32_EXPORT __attribute__((visibility("default")))

namespace {

using quillon::outside::CaptureWorker;

std::mutex g_lock;
std::unique_ptr<CaptureWorker> g_worker;

} // namespace

extern "C" NHW32_EXPORT int SetNHW32(void) {
    std::lock_guard lock(g_lock);
    if (!g_worker)
        g_worker = CaptureWorker::start();
    return g_worker ? 1 : 0;
}

extern "C" NHW32_EXPORT void BL_SetFlag32(int code, unsigned long window, int x, int y) {
    std::lock_guard lock(g_lock);
    if (!g_worker)
        return;
    if (code == NHW32_START_QUERY)
        g_worker->startQuery(static_cast<std::uint32_t>(window), x, y);
    else if (code == NHW32_STOP_QUERY)
        g_worker->stopQuery();
}

extern "C" NHW32_EXPORT unsigned int BL_GetText32(char* buffer, int size, int* extra) {
    quillon::outside::Answer answer;
    {
        std::lock_guard lock(g_lock);
        if (g_worker)
            answer = g_worker->answer();
    }
    const std::size_t copied = quillon::outside::copyGbk(answer.gbk, buffer, size);
    if (extra)
        *extra = copied ? static_cast<int>(answer.pointByte) : 0;
    return static_cast<unsigned int>(copied);
}

extern "C" NHW32_EXPORT void ResetNHW32(void) {
    std::unique_ptr<CaptureWorker> worker;
    {
        std::lock_guard lock(g_lock);
        worker = std::move(g_worker);
    }
    worker.reset(); // waits for the thread, outside the lock
}

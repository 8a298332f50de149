#include "capture/capture_bridge.h"

#include "capture/capture_strip.h"
#include "capture/capture_texts.h"
#include "platform/messages.h"
#include "platform/text_encoding.h"

#include <cstring>
#include <string>

namespace quillon {

namespace {

constexpr unsigned WarningBox = 0x30; // MB_OK | MB_ICONWARNING
constexpr ScreenRect OffScreen{-1, -1, 1, 1};

CapturePlatform* Platform = nullptr;

// The bridge's state, one per process.
LibraryHandle CaptureLibrary = nullptr;
BL_SetFlag32Entry BL_SetFlag32 = nullptr;
BL_GetText32Entry BL_GetText32 = nullptr;
SetNHW32Entry SetNHW32 = nullptr;
ResetNHW32Entry ResetNHW32 = nullptr;
WindowHandle CaptureWindow = 0;
WindowHandle CaptureOwner = 0;
std::uint16_t HasStringMessage = 0;
bool CapturePending = false;
char CaptureBuffer[CaptureBufferSize] = {};
int CaptureExtra = 0;

void warn(const char* text, const char* caption) {
    Platform->messageBox(utf8ToGbk(text), utf8ToGbk(caption), WarningBox);
}

// Resolves one entry into `entry`, or reports it missing.
template <typename Entry> bool resolveEntry(Entry& entry, const char* name) {
    entry = reinterpret_cast<Entry>(Platform->resolve(CaptureLibrary, name));
    if (entry)
        return true;
    Platform->messageBox(utf8ToGbk(std::string(capture_texts::EntryFailedBefore) + name +
                                   capture_texts::EntryFailedAfter),
                         utf8ToGbk(capture_texts::CaptionInformation), WarningBox);
    return false;
}

// Each entry is kept the moment it is found, so that unloading after a failure calls
// ResetNHW32 only when it was found.
bool LoadCaptureLibrary() {
    CaptureLibrary = Platform->loadLibrary(CaptureLibraryName);
    if (!CaptureLibrary) {
        warn(capture_texts::LoadLibraryFailed, capture_texts::CaptionWarning);
        return false;
    }
    if (!resolveEntry(BL_SetFlag32, "BL_SetFlag32") ||
        !resolveEntry(BL_GetText32, "BL_GetText32") || !resolveEntry(SetNHW32, "SetNHW32") ||
        !resolveEntry(ResetNHW32, "ResetNHW32"))
        return false;
    // The library answers a boolean in the low byte.
    if ((SetNHW32() & 0xFF) == 0) {
        warn(capture_texts::SetUpRefused, capture_texts::CaptionInformation);
        return false;
    }
    return true;
}

// Runs after a failed set-up and again at teardown; the second run finds nothing to do.
void UnloadCaptureLibrary() {
    if (!CaptureLibrary)
        return;
    if (ResetNHW32)
        ResetNHW32();
    Platform->freeLibrary(CaptureLibrary);
    CaptureLibrary = nullptr;
    BL_SetFlag32 = nullptr;
    BL_GetText32 = nullptr;
    SetNHW32 = nullptr;
    ResetNHW32 = nullptr;
}

WindowHandle CreateCaptureWindow(WindowHandle instance) {
    if (!instance)
        return 0;
    Platform->registerWindowClass(CaptureWindowClassName, instance);
    return Platform->createCaptureWindow(CaptureWindowClassName, CaptureWindowTitle, instance);
}

void DestroyCaptureWindow() {
    if (!CaptureWindow)
        return;
    Platform->destroyWindow(CaptureWindow);
    CaptureWindow = 0;
}

void postWordCaptured() {
    Platform->postMessage(CaptureOwner, msg::WM_WORDCAPTURED, 0, 0);
}

// Both ways a capture ends stop the library first, so that it writes nothing more.
void stopLibrary() {
    if (BL_SetFlag32)
        BL_SetFlag32(CaptureStopCode, 0, 0, 0);
}

void fetchText(int size) {
    if (BL_GetText32)
        BL_GetText32(CaptureBuffer, size, &CaptureExtra);
}

} // namespace

void InstallCapturePlatform(CapturePlatform* platform) {
    Platform = platform;
}

WindowHandle InitCaptureBridge(WindowHandle instance, WindowHandle owner) {
    CaptureOwner = owner;
    if (!LoadCaptureLibrary()) {
        UnloadCaptureLibrary();
        return 0;
    }
    // A window created here stays for teardown even when the next step fails.
    CaptureWindow = CreateCaptureWindow(instance);
    if (!CaptureWindow) {
        UnloadCaptureLibrary();
        return 0;
    }
    HasStringMessage =
        static_cast<std::uint16_t>(Platform->registerWindowMessage(HasStringMessageName));
    if (HasStringMessage == 0) {
        UnloadCaptureLibrary();
        return 0;
    }
    return CaptureWindow;
}

void RequestCapture(ScreenPoint pointer) {
    if (!CaptureLibrary || !CaptureWindow || HasStringMessage == 0)
        return;
    const WindowHandle under = Platform->windowFromPoint(pointer);
    const std::string name = under ? Platform->className(under).value_or("") : std::string();
    const std::optional<ScreenRect> rect =
        isTextControlClass(name) ? Platform->windowRect(under) : std::nullopt;

    // Covering the strip and uncovering it again makes the windows beneath repaint the line,
    // which is when the library reads its text.
    Platform->setWindowPos(CaptureWindow, captureStrip(pointer, name, rect));
    CapturePending = true;
    BL_SetFlag32(CaptureStartCode, CaptureWindow, pointer.x, pointer.y);
    Platform->moveWindow(CaptureWindow, OffScreen, true);
    // A new request restarts the 50 ms.
    Platform->setTimer(CaptureWindow, CaptureTimerId, CaptureTimeout, CaptureTimerProc);
}

std::intptr_t CaptureWindowProc(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    if (HasStringMessage == 0 || message != HasStringMessage || !CapturePending)
        return Platform->defWindowProc(window, message, wParam, lParam);
    CapturePending = false;
    Platform->killTimer(CaptureWindow, CaptureTimerId);
    stopLibrary();
    // Any other wParam means the library has nothing to fetch now; word extraction still
    // fetches once more itself.
    if (wParam == 0)
        fetchText(CaptureBufferSize);
    postWordCaptured();
    return 0;
}

void CaptureTimerProc() {
    if (CapturePending) {
        CapturePending = false;
        stopLibrary();
        fetchText(CaptureBufferSize - 1);
    }
    Platform->killTimer(CaptureWindow, CaptureTimerId);
    // Every request ends in this message, answered or not.
    postWordCaptured();
}

bool FreeCaptureBridge() {
    UnloadCaptureLibrary();
    DestroyCaptureWindow();
    return true;
}

char* captureBuffer() {
    return CaptureBuffer;
}
int* captureExtra() {
    return &CaptureExtra;
}
BL_GetText32Entry getText32Entry() {
    return BL_GetText32;
}

CaptureBridgeState captureBridgeState() {
    CaptureBridgeState state;
    state.libraryLoaded = CaptureLibrary != nullptr;
    state.entriesResolved[0] = BL_SetFlag32 != nullptr;
    state.entriesResolved[1] = BL_GetText32 != nullptr;
    state.entriesResolved[2] = SetNHW32 != nullptr;
    state.entriesResolved[3] = ResetNHW32 != nullptr;
    state.window = CaptureWindow;
    state.owner = CaptureOwner;
    state.hasStringMessage = HasStringMessage;
    state.pending = CapturePending;
    return state;
}

void resetCaptureBridgeForTests() {
    CaptureLibrary = nullptr;
    BL_SetFlag32 = nullptr;
    BL_GetText32 = nullptr;
    SetNHW32 = nullptr;
    ResetNHW32 = nullptr;
    CaptureWindow = 0;
    CaptureOwner = 0;
    HasStringMessage = 0;
    CapturePending = false;
    std::memset(CaptureBuffer, 0, sizeof CaptureBuffer);
    CaptureExtra = 0;
}

} // namespace quillon

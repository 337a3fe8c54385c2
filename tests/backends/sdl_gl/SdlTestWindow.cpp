/*
 * Opens a real X11 window with a GL context, and feeds SDL's queue with hand-made events addressed
 * to it. The constructor starts SDL, makes the window and context, checks which GL it got, runs
 * the driver once and empties the queue. After that the Push methods each fill one SDL_Event and
 * queue it, and Dispatch hands the queue to the sinks, leaving out focus changes the harness did
 * not push. A marker in the event's data1 tells the two apart.
 */
#include "SdlTestWindow.h"

#include <epoxy/gl.h>

#include "SystemAllocationScope.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace TestSupport {

namespace {

// Marks the window events this harness pushed (focus events carry nothing in data1).
constexpr Sint32 kPushedMarker = 0x7E57;

} // namespace

SdlTestWindow::SdlTestWindow(int x, int y) {
    // Lives to the end of the constructor, so the driver's first shader and frame in WarmUpDriver
    // fall under it too.
    const SystemAllocationScope systemStartUp;
    // Without this SDL quietly falls back to its offscreen driver, which has no input.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
#if defined(TOSSMARK_GLES)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    window_ = SDL_CreateWindow("window test", x, y, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        // The message is copied first because the clean-up calls can replace SDL's error text. The
        // clean-up is done by hand since a constructor that throws never reaches the destructor.
        const std::string error = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("SDL_CreateWindow: " + error);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw std::runtime_error("SDL_GL_CreateContext: " + error);
    }
    // The epoxy queries and GL calls that follow act on the thread's current context.
    SDL_GL_MakeCurrent(window_, context_);
#if defined(TOSSMARK_GLES)
    const bool wantDesktop = false;
#else
    const bool wantDesktop = true;
#endif
    // SDL reports the attributes asked for; the context itself says what it is.
    if (epoxy_is_desktop_gl() != wantDesktop || epoxy_gl_version() < 30) {
        // epoxy gives the version as ten times the major plus the minor number: 3.3 reads 33,
        // while 2.1 reads 21 and ends up here, as does an ES context in a desktop build.
        throw std::runtime_error(std::string("SDL_GL_CreateContext: got ") +
                                 reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    }
    WarmUpDriver();
    // Comes last, so events raised by making the window and showing its first frame are dropped as
    // well.
    DrainQueue();
}

SdlTestWindow::~SdlTestWindow() {
    // Undone in reverse order of making. SDL_Quit shuts down all of SDL's subsystems, not just
    // video.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlTestWindow::WarmUpDriver() const {
    // The driver sets up its compiler and render threads on first use and keeps them for the
    // process: let that happen inside the start-up scope, with one shader and one frame.
#if defined(TOSSMARK_GLES)
    const char* source =
        "#version 300 es\nprecision mediump float;\nout vec4 color;\nvoid main() { color = vec4(1.0); }\n";
#else
    const char* source = "#version 330 core\nout vec4 color;\nvoid main() { color = vec4(1.0); }\n";
#endif
    // Nothing is drawn with this program and its status is not read; the compiling and linking are
    // all that is wanted.
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    glDeleteProgram(program);
    glDeleteShader(shader);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
    // Waits until the driver has carried out the work, so that it happens before the constructor's
    // scope ends.
    glFinish();
}

void SdlTestWindow::DrainQueue() const {
    // Flushing removes only what is already queued, so pending X events are pumped in first.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void SdlTestWindow::Dispatch(const Platform::SdlEvents& sinks) const {
    SDL_Event event;
    // SDL_PollEvent also pumps the platform's events, so real ones can arrive among the pushed
    // ones. The loop runs until the queue is empty.
    while (SDL_PollEvent(&event) != 0) {
        if (!IsForeignFocusChange(event)) sinks.Dispatch(event);
    }
}

bool SdlTestWindow::IsForeignFocusChange(const SDL_Event& event) {
    // Input events and marked window events are let through at once. A real resize carries a width
    // in data1, but it passes too, through the default case below.
    if (event.type != SDL_WINDOWEVENT || event.window.data1 == kPushedMarker) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_TAKE_FOCUS:
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
            return true;
        default:
            return false;
    }
}

void SdlTestWindow::Push(SDL_Event& event) {
    // SDL copies the event, so callers can pass a local one. The result is 1 when queued, 0 when a
    // filter dropped it and negative on an error; the last two both throw, so a test never waits
    // for a lost event.
    if (SDL_PushEvent(&event) != 1) throw std::runtime_error(std::string("SDL_PushEvent: ") + SDL_GetError());
}

void SdlTestWindow::PushMouseButton(Uint32 type, int x, int y, Uint32 which, Uint8 button) const {
    SDL_Event event{};
    // SDL_Event is a union whose members all begin with the type, so setting it here sets
    // event.type. The same holds for the methods below.
    event.button.type = type;
    event.button.windowID = Id();
    event.button.which = which;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    Push(event);
}

void SdlTestWindow::PushMouseMotion(int x, int y, Uint32 which, bool leftHeld) const {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = Id();
    event.motion.which = which;
    // The relative motion stays 0, so a sink under test has to work from the absolute position.
    event.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
}

void SdlTestWindow::PushFinger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) const {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    // Positions are fractions of the window, not pixels: x = 270 in the 540 wide window is 0.5.
    // The deltas stay 0.
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    event.tfinger.windowID = Id();
    Push(event);
}

void SdlTestWindow::PushKey(Uint32 type, SDL_Keycode key, bool repeat) const {
    SDL_Event event{};
    event.key.type = type;
    event.key.windowID = Id();
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    // Looked up in the current keyboard layout. The modifiers stay empty, so this cannot express
    // Ctrl or Shift combinations.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(event);
}

void SdlTestWindow::PushText(std::string_view text) const {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.windowID = Id();
    // Copies at most one byte less than SDL's fixed buffer and cuts off the rest. The event was
    // zeroed, so the byte left over ends the string.
    std::memcpy(event.text.text, text.data(), std::min(text.size(), sizeof(event.text.text) - 1));
    Push(event);
}

void SdlTestWindow::PushWindowEvent(Uint8 windowEvent) const {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = Id();
    event.window.event = windowEvent;
    // Without the marker Dispatch would drop a pushed focus event. It takes the place of real
    // data, so this suits events whose data1 the sinks do not read.
    event.window.data1 = kPushedMarker;
    Push(event);
}

void SdlTestWindow::PushQuit() const {
    SDL_Event event{};
    event.type = SDL_QUIT;
    Push(event);
}

} // namespace TestSupport

#include "platform/backends/sdl_gl/ImGuiDebugPanel.h"

#include <algorithm>
#include <cfloat>
#include <exception>
#include <string_view>

#include <SDL2/SDL_touch.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/backends/sdl_gl/SdlDisplay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/DebugOptionsRegistry.h"

namespace Platform {

namespace {

constexpr float kReferencePointsPerInch = 96.0f;
constexpr float kBaseFontPixels = 16.0f;
constexpr float kDefaultFontPixels = 13.0f;
constexpr const char* kDefaultGroupLabel = "General";
constexpr const char* kWindowTitle = "Debug options";
constexpr int kMinimumFingersForToggle = 3;

#if defined(IMGUI_IMPL_OPENGL_ES3)
constexpr const char* kGlslVersion = "#version 300 es";
#else
constexpr const char* kGlslVersion = "#version 330 core";
#endif

Rect ToRect(const ImVec2& min, const ImVec2& max) { return Rect::FromMinMax({min.x, min.y}, {max.x, max.y}); }

float ScaleFromDensity(SDL_Window* window) {
    const float pointsPerInch = SdlDisplayDpi(window) / SdlPixelScale(window);
    return std::max(1.0f, pointsPerInch / kReferencePointsPerInch);
}

} // namespace

ImGuiDebugPanel::ImGuiDebugPanel(Engine& engine, SDL_Window* window, SDL_GLContext context,
                                 ImGuiDebugPanelOptions options)
    : registry_(DebugOptionsRegistry::Of(engine)), log_(engine.GetLog()), window_(window) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini in whatever folder the game was started from.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    SetUpStyle(options);
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init(kGlslVersion);
    changedToken_ = registry_.Changed().Subscribe([this](const std::string& name) {
        if (auto it = views_.find(name); it != views_.end()) it->second.fresh = false;
    });
    views_.reserve(32);
    fingersDown_.reserve(10);
    capturedFingers_.reserve(10);
}

ImGuiDebugPanel::~ImGuiDebugPanel() {
    registry_.Changed().Unsubscribe(changedToken_);
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImGuiDebugPanel::SetUpStyle(const ImGuiDebugPanelOptions& options) {
    scale_ = options.scale > 0.0f ? options.scale : ScaleFromDensity(window_);
    ImGuiStyle& style = ImGui::GetStyle();
    style.ScaleAllSizes(scale_);
    ImGuiIO& io = ImGui::GetIO();
    // Rasterise at drawable density so text stays sharp on high-density screens.
    const float pixelScale = SdlPixelScale(window_);
    ImFont* font = nullptr;
    if (!options.fontFile.empty()) {
        font = io.Fonts->AddFontFromFileTTF(options.fontFile.string().c_str(), kBaseFontPixels * scale_ * pixelScale);
        if (font == nullptr)
            log_.Warning("Debug panel: cannot load the font " + options.fontFile.string() + "; using the built-in one");
    }
    if (font == nullptr) {
        ImFontConfig config;
        config.SizePixels = kDefaultFontPixels * scale_ * pixelScale;
        font = io.Fonts->AddFontDefault(&config);
    }
    io.FontGlobalScale = 1.0f / pixelScale;
}

void ImGuiDebugPanel::SetOpen(bool open) {
    if (open == open_) return;
    open_ = open;
    // A pointer held across the opening (the fingers of the gesture) is no press on the panel.
    pointer_.pressed = false;
    pointer_.down = false;
    if (open_) {
        InvalidateValues();
    } else {
        panelRect_ = {};
    }
}

std::optional<Rect> ImGuiDebugPanel::ItemRect(const std::string& name) const {
    const auto it = views_.find(name);
    if (!open_ || it == views_.end() || it->second.drawnInFrame != frame_) return std::nullopt;
    return it->second.rect;
}

bool ImGuiDebugPanel::OnSdlEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context_);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return OnMouseButton(event.button);
        case SDL_MOUSEMOTION:
            return OnMouseMotion(event.motion);
        case SDL_MOUSEWHEEL:
            return OnWheel(event);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return OnFinger(event.tfinger);
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
                Toggle();
                return false;
            }
            return OnKeyOrText(event);
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return OnKeyOrText(event);
        case SDL_WINDOWEVENT:
            ImGui_ImplSDL2_ProcessEvent(&event);
            return false;
        default:
            return false;
    }
}

bool ImGuiDebugPanel::OnMouseButton(const SDL_MouseButtonEvent& event) {
    // Mouse events SDL made up from touches: the finger events carry them, to the game and to us.
    if (event.which == SDL_TOUCH_MOUSEID) return !capturedFingers_.empty();
    const Vector2 point{static_cast<float>(event.x), static_cast<float>(event.y)};
    if (event.button != SDL_BUTTON_LEFT) return mouseCaptured_ || FallsOnPanel(point);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseCaptured_ = FallsOnPanel(point);
        if (!primaryFinger_) pointer_ = {point, true, true};
        return mouseCaptured_;
    }
    const bool captured = mouseCaptured_;
    mouseCaptured_ = false;
    if (!primaryFinger_) {
        pointer_.position = point;
        pointer_.down = false;
    }
    return captured;
}

bool ImGuiDebugPanel::OnMouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return !capturedFingers_.empty();
    if (!primaryFinger_) pointer_.position = {static_cast<float>(event.x), static_cast<float>(event.y)};
    return mouseCaptured_;
}

bool ImGuiDebugPanel::OnWheel(const SDL_Event& event) {
    if (!open_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    return FallsOnPanel(pointer_.position);
}

bool ImGuiDebugPanel::OnFinger(const SDL_TouchFingerEvent& event) {
    // Finger events SDL made up from the mouse: the mouse events carry them.
    if (event.touchId == SDL_MOUSE_TOUCHID) return mouseCaptured_;
    const FingerKey key{event.touchId, event.fingerId};
    const Vector2 point = WindowPointOf(event.x, event.y);
    const auto captured = std::find(capturedFingers_.begin(), capturedFingers_.end(), key);
    const bool wasCaptured = captured != capturedFingers_.end();
    if (event.type == SDL_FINGERDOWN) {
        const bool onPanel = FallsOnPanel(point);
        if (std::find(fingersDown_.begin(), fingersDown_.end(), key) == fingersDown_.end()) fingersDown_.push_back(key);
        if (!primaryFinger_ && !pointer_.down) {
            primaryFinger_ = key;
            pointer_ = {point, true, true};
        }
        if (onPanel && !wasCaptured) capturedFingers_.push_back(key);
        if (static_cast<int>(fingersDown_.size()) == kMinimumFingersForToggle) Toggle();
        return onPanel || wasCaptured;
    }
    if (primaryFinger_ == key) pointer_.position = point;
    if (event.type == SDL_FINGERUP) {
        std::erase(fingersDown_, key);
        if (primaryFinger_ == key) {
            primaryFinger_.reset();
            pointer_.down = false;
        }
        if (wasCaptured) capturedFingers_.erase(captured);
    }
    return wasCaptured;
}

bool ImGuiDebugPanel::OnKeyOrText(const SDL_Event& event) {
    // Key states always, so none sticks when it is released while the panel is closed; text only
    // while open, where a field may take it.
    if (event.type == SDL_TEXTINPUT && !open_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (!open_) return false;
    const ImGuiIO& io = ImGui::GetIO();
    return event.type == SDL_TEXTINPUT ? io.WantTextInput : io.WantCaptureKeyboard;
}

Vector2 ImGuiDebugPanel::WindowPointOf(float normalizedX, float normalizedY) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {normalizedX * static_cast<float>(width), normalizedY * static_cast<float>(height)};
}

void ImGuiDebugPanel::DrawOverlay(int, int) {
    ++frame_;
    if (!open_) {
        pointer_.pressed = false;
        return;
    }
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    FeedPointer();
    ImGui::NewFrame();
    DrawPanel();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ApplyPendingEdit();
}

void ImGuiDebugPanel::FeedPointer() {
    // The SDL backend has just read SDL's own mouse state, which knows nothing of touches (nor of
    // events pushed by tools); the events this panel saw are what counts.
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(pointer_.position.x, pointer_.position.y);
    io.MouseDown[0] = pointer_.down || pointer_.pressed;
    io.MouseDown[1] = false;
    io.MouseDown[2] = false;
    pointer_.pressed = false;
}

void ImGuiDebugPanel::DrawPanel() {
    const std::vector<DebugOption>& options = registry_.Options();
    if (options.size() != knownOptionCount_) {
        knownOptionCount_ = options.size();
        InvalidateValues();
    }
    const ImGuiIO& io = ImGui::GetIO();
    const float margin = 8.0f * scale_;
    ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_FirstUseEver);
    // Fits a small screen, never smaller than a header and a row (a minimised window has no size).
    const float smallest = 64.0f * scale_;
    ImGui::SetNextWindowSize(ImVec2(std::clamp(io.DisplaySize.x - 2.0f * margin, smallest, 380.0f * scale_),
                                    std::clamp(io.DisplaySize.y - 2.0f * margin, smallest, 520.0f * scale_)),
                             ImGuiCond_FirstUseEver);
    bool keepOpen = true;
    if (ImGui::Begin(kWindowTitle, &keepOpen)) {
        const bool hasDefaultGroup =
            std::any_of(options.begin(), options.end(), [](const DebugOption& o) { return o.category.empty(); });
        if (hasDefaultGroup) DrawCategory({}, -1);
        for (std::size_t index = 0; index < options.size(); ++index) {
            const std::string& category = options[index].category;
            if (category.empty()) continue;
            const bool firstOfCategory =
                std::none_of(options.begin(), options.begin() + static_cast<std::ptrdiff_t>(index),
                             [&category](const DebugOption& o) { return o.category == category; });
            if (firstOfCategory) DrawCategory(category, static_cast<int>(index));
        }
    }
    panelRect_ = ToRect(ImGui::GetWindowPos(), ImVec2(ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
                                                      ImGui::GetWindowPos().y + ImGui::GetWindowSize().y));
    ImGui::End();
    if (!keepOpen) SetOpen(false);
}

void ImGuiDebugPanel::DrawCategory(const std::string& category, int headerId) {
    ImGui::PushID(headerId);
    const char* label = category.empty() ? kDefaultGroupLabel : category.c_str();
    if (ImGui::CollapsingHeader(label, ImGuiTreeNodeFlags_DefaultOpen)) {
        const std::vector<DebugOption>& options = registry_.Options();
        for (std::size_t index = 0; index < options.size(); ++index) {
            if (options[index].category == category) DrawOption(static_cast<int>(index));
        }
    }
    ImGui::PopID();
}

void ImGuiDebugPanel::DrawOption(int index) {
    const DebugOption& option = registry_.Options()[static_cast<std::size_t>(index)];
    OptionView& view = views_[option.name];
    const DebugOption::Kind kind = option.GetKind();
    if (kind != DebugOption::Kind::Action && !view.fresh) Refresh(option.name, view);
    const char* label = option.name.c_str();
    if (kind == DebugOption::Kind::Action) {
        if (ImGui::Button(label, ImVec2(-FLT_MIN, 0.0f))) pending_ = {EditKind::Action, option.name, 0, 0.0};
    } else if (view.failed) {
        ImGui::TextDisabled("%s: unavailable", label);
    } else {
        const bool readOnly = option.IsReadOnly();
        if (readOnly) ImGui::BeginDisabled();
        if (kind == DebugOption::Kind::Integer) {
            int value = view.integer;
            if (ImGui::InputInt(label, &value) && !readOnly) pending_ = {EditKind::Integer, option.name, value, 0.0};
        } else {
            double value = view.decimal;
            if (ImGui::InputDouble(label, &value, 0.1, 1.0, "%.3f") && !readOnly)
                pending_ = {EditKind::Decimal, option.name, 0, value};
        }
        if (readOnly) ImGui::EndDisabled();
    }
    view.rect = ToRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    view.drawnInFrame = frame_;
}

void ImGuiDebugPanel::Refresh(const std::string& name, OptionView& view) {
    view.fresh = true;
    view.failed = false;
    try {
        if (registry_.Find(name)->GetKind() == DebugOption::Kind::Integer) {
            view.integer = registry_.GetInteger(name);
        } else {
            view.decimal = registry_.GetDecimal(name);
        }
    } catch (const std::exception& failure) {
        view.failed = true;
        log_.Error("Debug panel: reading \"" + name + "\" failed: " + failure.what());
    }
}

void ImGuiDebugPanel::ApplyPendingEdit() {
    // Edits run after the frame is drawn: an action or setter may add or remove options.
    const EditKind kind = pending_.kind;
    if (kind == EditKind::None) return;
    pending_.kind = EditKind::None;
    try {
        switch (kind) {
            case EditKind::Integer:
                registry_.SetInteger(pending_.name, pending_.integer);
                break;
            case EditKind::Decimal:
                registry_.SetDecimal(pending_.name, pending_.decimal);
                break;
            case EditKind::Action:
                registry_.Run(pending_.name);
                break;
            case EditKind::None:
                break;
        }
    } catch (const std::exception& failure) {
        log_.Error("Debug panel: \"" + pending_.name + "\" failed: " + failure.what());
    }
    // The setter may have clamped the value.
    if (auto it = views_.find(pending_.name); it != views_.end()) it->second.fresh = false;
}

void ImGuiDebugPanel::InvalidateValues() {
    for (auto& [name, view] : views_) view.fresh = false;
}

} // namespace Platform

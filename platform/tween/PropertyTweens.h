#pragma once

// Ready-made tweens of UI and render properties, written against the members those types offer
// (any type with the same members works):
//   rect transforms  AnchoredPosition() / SetAnchoredPosition(Vector2), SizeDelta() / SetSizeDelta(Vector2)
//   images           GetColor() / SetColor(Color), FillAmount() / SetFillAmount(float)
//   canvas groups    Alpha() / SetAlpha(float)
//   materials        GetColor() / SetColor(Color)   (plain shared objects: pass a shared_ptr)
// A component target gives its engine and its liveness; a shared object is watched through a weak
// pointer and needs the engine passed in. A tween dies without completing when its target goes.

#include <array>
#include <memory>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenEngine.h"

namespace Platform::PropertyTweens {

namespace Access {

using TweenDetail::ValueTraits;

template <typename T>
void AnchoredPosition(void* p, float* v, bool write) {
    auto& o = *static_cast<T*>(p);
    if (write)
        o.SetAnchoredPosition(ValueTraits<Vector2>::Unpack(v));
    else
        ValueTraits<Vector2>::Pack(o.AnchoredPosition(), v);
}

template <typename T, int Axis>
void AnchoredAxis(void* p, float* v, bool write) {
    auto& o = *static_cast<T*>(p);
    Vector2 position = o.AnchoredPosition();
    if (write) {
        position[Axis] = v[0];
        o.SetAnchoredPosition(position);
    } else {
        v[0] = position[Axis];
    }
}

// The anchored position as a 3D value (z unused), for punches and shakes.
template <typename T>
void AnchoredPosition3(void* p, float* v, bool write) {
    auto& o = *static_cast<T*>(p);
    if (write) {
        o.SetAnchoredPosition(Vector2(v[0], v[1]));
    } else {
        const Vector2 position = o.AnchoredPosition();
        v[0] = position.x, v[1] = position.y, v[2] = 0.0f;
    }
}

template <typename T>
void SizeDelta(void* p, float* v, bool write) {
    auto& o = *static_cast<T*>(p);
    if (write)
        o.SetSizeDelta(ValueTraits<Vector2>::Unpack(v));
    else
        ValueTraits<Vector2>::Pack(o.SizeDelta(), v);
}

template <typename T>
void FillAmount(void* p, float* v, bool write) {
    auto& o = *static_cast<T*>(p);
    if (write)
        o.SetFillAmount(v[0]);
    else
        v[0] = o.FillAmount();
}

template <typename T>
void ColorOf(void* p, float* v, bool write) {
    auto& o = *static_cast<T*>(p);
    if (write)
        o.SetColor(ValueTraits<Color>::Unpack(v));
    else
        ValueTraits<Color>::Pack(o.GetColor(), v);
}

// Alpha alone: a canvas group's own alpha, else the alpha of the colour (red, green, blue kept).
template <typename T>
void Alpha(void* p, float* v, bool write) {
    auto& o = *static_cast<T*>(p);
    if constexpr (requires { o.SetAlpha(1.0f); }) {
        if (write)
            o.SetAlpha(v[0]);
        else
            v[0] = o.Alpha();
    } else {
        if (write)
            o.SetColor(o.GetColor().WithAlpha(v[0]));
        else
            v[0] = o.GetColor().a;
    }
}

} // namespace Access

inline std::array<float, 4> Values(float a, float b, float c, float d) { return {a, b, c, d}; }

template <typename T>
TweenEngine& EngineOf(T& component) {
    static_assert(std::is_base_of_v<Component, T>, "pass the TweenEngine for targets that are not components");
    return TweenEngine::Of(component.GetEngine());
}

// ---- Rect transforms.

template <typename T>
Tween AnchorPos(T& rect, const Vector2& to, float duration) {
    return EngineOf(rect).MakeValue(rect, TweenDetail::ValueKind::Vector2, &Access::AnchoredPosition<T>,
                                    Values(to.x, to.y, 0, 0).data(), duration);
}
template <typename T>
Tween AnchorPosX(T& rect, float to, float duration) {
    return EngineOf(rect).MakeValue(rect, TweenDetail::ValueKind::Float, &Access::AnchoredAxis<T, 0>,
                                    Values(to, 0, 0, 0).data(), duration);
}
template <typename T>
Tween AnchorPosY(T& rect, float to, float duration) {
    return EngineOf(rect).MakeValue(rect, TweenDetail::ValueKind::Float, &Access::AnchoredAxis<T, 1>,
                                    Values(to, 0, 0, 0).data(), duration);
}
template <typename T>
Tween SizeDelta(T& rect, const Vector2& to, float duration) {
    return EngineOf(rect).MakeValue(rect, TweenDetail::ValueKind::Vector2, &Access::SizeDelta<T>,
                                    Values(to.x, to.y, 0, 0).data(), duration);
}
// Punch and shake of the anchored position (formulas at TweenEngine::Punch and ::Shake).
template <typename T>
Tween PunchAnchorPos(T& rect, const Vector2& punch, float duration, int vibrato = 10, float elasticity = 1.0f) {
    return EngineOf(rect).Punch(rect, &Access::AnchoredPosition3<T>, Vector3(punch, 0.0f), duration, vibrato,
                                elasticity);
}
template <typename T>
Tween ShakeAnchorPos(T& rect, float duration, const Vector2& strength, int vibrato = 10, float randomness = 90.0f,
                     bool snapping = false, bool fadeOut = true) {
    return EngineOf(rect).Shake(rect, &Access::AnchoredPosition3<T>, duration, Vector3(strength, 0.0f), vibrato,
                                randomness, snapping, fadeOut);
}

// ---- Images and canvas groups (components).

template <typename T>
Tween FillAmount(T& image, float to, float duration) {
    return EngineOf(image).MakeValue(image, TweenDetail::ValueKind::Float, &Access::FillAmount<T>,
                                     Values(to, 0, 0, 0).data(), duration);
}
template <typename T>
Tween Fade(T& target, float alpha, float duration) {
    return EngineOf(target).MakeValue(target, TweenDetail::ValueKind::Float, &Access::Alpha<T>,
                                      Values(alpha, 0, 0, 0).data(), duration);
}
template <typename T>
Tween ColorTo(T& target, const Color& to, float duration) {
    return EngineOf(target).MakeValue(target, TweenDetail::ValueKind::Color, &Access::ColorOf<T>,
                                      Values(to.r, to.g, to.b, to.a).data(), duration);
}

// ---- Plain shared objects (materials).

template <typename T>
Tween Fade(TweenEngine& engine, const std::shared_ptr<T>& target, float alpha, float duration) {
    return engine.MakeValue(target, TweenDetail::ValueKind::Float, &Access::Alpha<T>, Values(alpha, 0, 0, 0).data(),
                            duration);
}
template <typename T>
Tween ColorTo(TweenEngine& engine, const std::shared_ptr<T>& target, const Color& to, float duration) {
    return engine.MakeValue(target, TweenDetail::ValueKind::Color, &Access::ColorOf<T>,
                            Values(to.r, to.g, to.b, to.a).data(), duration);
}

} // namespace Platform::PropertyTweens

/*
 * Converts each animatable type to floats and back, and wraps a property as one function that
 * either reads or writes those floats. The write flag picks the direction: on a write the floats
 * are unpacked and handed to the property, otherwise its current value is packed into them. Both
 * kinds of accessor go through ValueTraits, so the float order is settled here alone.
 */
#pragma once

// Internal to platform/tween: packing of the animated types into the records' four floats.

#include <type_traits>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tween/detail/TweenRecord.h"

namespace Platform::TweenDetail {

// Left undefined on purpose of the language: a type without a specialization below fails to
// compile. A new one needs kKind, Pack and Unpack, and may use four floats at most.
template <typename T>
struct ValueTraits;

template <>
struct ValueTraits<float> {
    static constexpr ValueKind kKind = ValueKind::Float;
    static void Pack(float v, float* out) { out[0] = v; }
    static float Unpack(const float* in) { return in[0]; }
};
template <>
struct ValueTraits<Vector2> {
    static constexpr ValueKind kKind = ValueKind::Vector2;
    static void Pack(const Vector2& v, float* out) { out[0] = v.x, out[1] = v.y; }
    static Vector2 Unpack(const float* in) { return {in[0], in[1]}; }
};
template <>
struct ValueTraits<Vector3> {
    static constexpr ValueKind kKind = ValueKind::Vector3;
    static void Pack(const Vector3& v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
    static Vector3 Unpack(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct ValueTraits<Color> {
    static constexpr ValueKind kKind = ValueKind::Color;
    static void Pack(const Color& c, float* out) { out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a; }
    static Color Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};
template <>
struct ValueTraits<Quaternion> {
    static constexpr ValueKind kKind = ValueKind::Quaternion;
    static void Pack(const Quaternion& q, float* out) { out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w; }
    // The constructor takes w first, but w is stored last. No rotation is stored as 0, 0, 0, 1 and
    // comes back as Quaternion(1, 0, 0, 0).
    static Quaternion Unpack(const float* in) { return Quaternion(in[3], in[0], in[1], in[2]); }
};

// An accessor over a getter () -> T and a setter (T) -> void that capture their own object.
template <typename T, typename Getter, typename Setter>
Accessor MakeAccessor(Getter getter, Setter setter) {
    // The target pointer is ignored, since the callables hold their own object. The lambda is
    // mutable so that callables which change their own state can be called.
    return Accessor([getter = std::move(getter), setter = std::move(setter)](void*, float* values, bool write) mutable {
        if (write)
            setter(ValueTraits<T>::Unpack(values));
        else
            ValueTraits<T>::Pack(static_cast<T>(getter()), values);
    });
}

// An accessor over member access of the target object: read(T&) -> V and write(T&, V).
template <typename Object, typename V, auto Read, auto Write>
void MemberAccess(void* target, float* values, bool write) {
    // The cast is unchecked, so target must point to an Object. Read and Write are template
    // arguments, which leaves a plain function with nothing captured.
    auto& object = *static_cast<Object*>(target);
    if (write)
        Write(object, ValueTraits<V>::Unpack(values));
    else
        ValueTraits<V>::Pack(Read(object), values);
}

} // namespace Platform::TweenDetail

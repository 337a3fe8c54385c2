#pragma once

#include <type_traits>

// The name of a member of the enclosing class as a string literal, checked at compile time: the
// expression does not compile when the class has no member of that name, so renaming the member
// without renaming its uses fails the build. Use it inside non-static member functions (it names
// the class through `this`), outside lambdas that do not capture `this`.
//
//     VORNKIT_NAMEOF(Coins)                    -> "Coins"
//     VORNKIT_PREFIXED_NAMEOF("Game_", Coins)  -> "Game_Coins"   (the prefix is a string literal)
//
// The result is a `const char[N]` lvalue (no allocation); it converts to std::string_view.
#define VORNKIT_NAMEOF(member) VORNKIT_PREFIXED_NAMEOF("", member)

#define VORNKIT_PREFIXED_NAMEOF(prefix, member) \
    (static_cast<void>(sizeof(&std::remove_cvref_t<decltype(*this)>::member)), prefix #member)

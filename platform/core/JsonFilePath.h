#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// The JSON path of a value in a data file ("$.objects[2].components[0].fields"), kept as a chain of
// steps and spelled out only when a message needs it, so that reading the values that are fine
// builds no strings. A step refers to the step before it and to its key without copying them: both
// must outlive it, so keep steps as locals or arguments of the calls that go deeper.
class JsonFilePath {
public:
    // A path that starts with `text` ("$", or a path already spelled out).
    explicit JsonFilePath(std::string_view text) : text_(text) {}

    JsonFilePath Child(std::string_view key) const& { return JsonFilePath(this, key, Step::Key, 0); }
    JsonFilePath Index(std::size_t index) const& { return JsonFilePath(this, {}, Step::Index, index); }
    // A step of a step that is about to go would point at nothing.
    JsonFilePath Child(std::string_view key) const&& = delete;
    JsonFilePath Index(std::size_t index) const&& = delete;

    // Spelled by JsonFile::Child and JsonFile::Index.
    std::string ToString() const;

private:
    enum class Step { Start, Key, Index };
    JsonFilePath(const JsonFilePath* parent, std::string_view key, Step step, std::size_t index)
        : parent_(parent), text_(key), step_(step), index_(index) {}
    void AppendTo(std::string& out) const;

    const JsonFilePath* parent_ = nullptr;
    std::string_view text_;
    Step step_ = Step::Start;
    std::size_t index_ = 0;
};

} // namespace Platform

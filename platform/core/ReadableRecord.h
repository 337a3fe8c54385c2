#pragma once

namespace Platform {

class FieldReader;

// A record that reads itself from data: `void ReadFields(FieldReader& fields)` names each field once.
// Declaring one needs only this header; defining it needs FieldReader.h.
template <typename T>
concept ReadableRecord = requires(T& record, FieldReader& fields) {
    record.ReadFields(fields);
};

} // namespace Platform

#pragma once

#include <string>
#include <string_view>

#include "platform/net/JsonRecordReader.h"

namespace Platform {

// One field of a record read by ReadJsonRecord: the JSON name and the member it fills.
template <typename Record, typename T>
struct JsonField {
    JsonField(std::string_view name_, T Record::*member_) : name(name_), member(member_) {}
    std::string_view name;
    T Record::*member;
};

// Parses `text` (from `source`, a URL or file named in errors) and fills a default-made Record
// by field name:
//
//     auto model = ReadJsonRecord<CountryModel>(response.body, response.url,
//         JsonField("country", &CountryModel::country),
//         JsonField("countryCode", &CountryModel::countryCode));
//
// Missing fields keep their defaults. Throws JsonError when the text is not JSON, nests deeper
// than kDefaultMaxJsonDepth, is not an object, or a field has the wrong type (naming the field).
template <typename Record, typename... Ts>
Record ReadJsonRecord(std::string_view text, std::string_view source, const JsonField<Record, Ts>&... fields) {
    const JsonRecordReader reader = JsonRecordReader::Parse(text, std::string(source));
    Record record{};
    (reader.Field(fields.name, record.*(fields.member)), ...);
    return record;
}

} // namespace Platform

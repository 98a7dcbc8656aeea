#pragma once
#include <string>

#include "save/SaveValue.h"

// The record as JSON, members in the record's field order; the form the save tool prints
// and reads.
class SaveJson {
public:
    static std::string toJson(const SaveValue& v);
    // Strict: exactly the record's members, each of its type and size, no duplicates.
    // False with a message naming the offending place when the text is not such a record.
    static bool fromJson(const std::string& text, SaveValue& out, std::string* error);
};

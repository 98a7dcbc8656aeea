/*
 * Turns a save record into JSON text and back. Reading parses the text, checks the set of keys,
 * then converts member by member into a local record that reaches the caller only when all of it
 * has passed. The helpers report a bad value by throwing, with the path of the offending entry in
 * the message, and fromJson turns each such throw into false and an error text.
 */
#include "tools/save/SaveJson.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Carries a finished message from any depth of the checks to fromJson. It does not derive from
// std::exception, so the handlers for the library's errors cannot take it.
struct Invalid {
    std::string message;
};

// A key as the JSON would spell it: quoted, control bytes escaped, so that echoing it
// cannot work the terminal.
std::string jsonQuoted(const std::string& key) { return ordered_json(key).dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

[[noreturn]] void invalid(const std::string& where, const std::string& what) {
    throw Invalid{where + " " + what};
}

// Gives the value as 32 bits or throws with where as the place. A number written with a fraction,
// such as 1.0, is stored as floating point and refused.
int32_t int32(const ordered_json& j, const std::string& where) {
    if (!j.is_number_integer()) invalid(where, "must be a whole number");
    // The library stores non-negative numbers from a text as unsigned. They are compared as
    // uint64_t because reading them as int64_t could wrap: 18446744073709551615 would become -1
    // and pass the range test.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            invalid(where, "is out of the 32-bit range");
    } else {
        int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            invalid(where, "is out of the 32-bit range");
    }
    return static_cast<int32_t>(j.get<int64_t>());
}

// Returns its argument, so a caller can check the size and bind the array in one expression. The
// message spells out 7 and must change along with kLanguages.
const ordered_json& seven(const ordered_json& j, const std::string& where) {
    if (!j.is_array() || j.size() != SaveValue::kLanguages) invalid(where, "must be an array of 7 entries");
    return j;
}

// Fills one list per language, each of any length, empty included. A bad entry is named by its
// full path, such as "iTHS"[2][0].
void intLists(const ordered_json& j, const std::string& name, SaveValue::IntLists& out) {
    std::string where = "\"" + name + "\"";
    seven(j, where);
    for (size_t l = 0; l < SaveValue::kLanguages; ++l) {
        std::string at = where + "[" + std::to_string(l) + "]";
        if (!j[l].is_array()) invalid(at, "must be an array of whole numbers");
        // The list is emptied first, so that it ends up with the JSON's numbers alone, whatever
        // out held before.
        out[l].clear();
        for (size_t i = 0; i < j[l].size(); ++i) out[l].push_back(int32(j[l][i], at + "[" + std::to_string(i) + "]"));
    }
}

}  // namespace

// The ordered JSON type keeps members as they are inserted, so the order of these assignments is
// the order in the output. A member added here must also go into kMembers and the conversions of
// fromJson, or the output could not be read back.
std::string SaveJson::toJson(const SaveValue& v) {
    ordered_json j;
    j["progress_ended_levels"] = v.progress_ended_levels;
    j["indexTakeHintSmall"] = v.indexTakeHintSmall;
    j["indexSolvedWords"] = v.indexSolvedWords;
    j["indexTakeHint"] = v.indexTakeHint;
    j["iTHS"] = v.iTHS;
    j["falseName"] = v.falseName;
    j["languageCount"] = v.languageCount;
    j["sizeTiles"] = v.sizeTiles;
    j["coins"] = v.coins;
    j["sound"] = v.sound;
    j["rate"] = v.rate;
    // With the replace handler, bytes in falseName that are not valid UTF-8 come out as U+FFFD;
    // the default handler would throw.
    return j.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

bool SaveJson::fromJson(const std::string& text, SaveValue& out, std::string* error) {
    static const std::vector<std::string> kMembers = {
        "progress_ended_levels", "indexTakeHintSmall", "indexSolvedWords", "indexTakeHint", "iTHS", "falseName",
        "languageCount",         "sizeTiles",          "coins",            "sound",         "rate"};
    try {
        // The library keeps the last of two equal keys; a record with one twice is an error.
        std::vector<std::set<std::string>> keys;
        std::string duplicate;
        // An object's start arrives with the depth outside it and its keys with the depth inside,
        // hence the minus one: the root starts at depth 0 and its keys come at depth 1, both using
        // keys[0]. Clearing at each start lets two sibling objects use the same key.
        auto callback = [&](int depth, ordered_json::parse_event_t event, ordered_json& parsed) {
            if (event == ordered_json::parse_event_t::object_start) keys.resize(static_cast<size_t>(depth) + 1);
            if (event == ordered_json::parse_event_t::object_start) keys[static_cast<size_t>(depth)].clear();
            if (event == ordered_json::parse_event_t::key && duplicate.empty() &&
                !keys[static_cast<size_t>(depth) - 1].insert(parsed.get<std::string>()).second)
                duplicate = parsed.get<std::string>();
            // Returning true keeps the parsed element; false would drop it from the result.
            return true;
        };
        ordered_json j = ordered_json::parse(text, callback);
        // Only the first repeated key is remembered, and it is reported once the whole text has
        // parsed, so a syntax error takes precedence.
        if (!duplicate.empty()) invalid(jsonQuoted(duplicate), "appears twice");
        if (!j.is_object()) invalid("the record", "must be a JSON object");
        for (const auto& [key, value] : j.items())
            if (std::find(kMembers.begin(), kMembers.end(), key) == kMembers.end())
                invalid(jsonQuoted(key), "is not a member of the record");
        // This must come before the lookups below: operator[] on a non-const object inserts a null
        // for a missing key, which would then be reported as having the wrong type.
        for (const auto& m : kMembers)
            if (!j.contains(m)) invalid("\"" + m + "\"", "is missing");

        SaveValue v;
        const auto& progress = seven(j["progress_ended_levels"], "\"progress_ended_levels\"");
        for (size_t l = 0; l < SaveValue::kLanguages; ++l)
            v.progress_ended_levels[l] = int32(progress[l], "\"progress_ended_levels\"[" + std::to_string(l) + "]");
        intLists(j["indexTakeHintSmall"], "indexTakeHintSmall", v.indexTakeHintSmall);
        intLists(j["indexSolvedWords"], "indexSolvedWords", v.indexSolvedWords);
        intLists(j["indexTakeHint"], "indexTakeHint", v.indexTakeHint);
        intLists(j["iTHS"], "iTHS", v.iTHS);
        const auto& names = seven(j["falseName"], "\"falseName\"");
        for (size_t l = 0; l < SaveValue::kLanguages; ++l) {
            std::string at = "\"falseName\"[" + std::to_string(l) + "]";
            if (!names[l].is_array()) invalid(at, "must be an array of texts");
            for (size_t i = 0; i < names[l].size(); ++i) {
                if (!names[l][i].is_string()) invalid(at + "[" + std::to_string(i) + "]", "must be a text");
                v.falseName[l].push_back(names[l][i].get<std::string>());
            }
        }
        v.languageCount = int32(j["languageCount"], "\"languageCount\"");
        v.sizeTiles = int32(j["sizeTiles"], "\"sizeTiles\"");
        v.coins = int32(j["coins"], "\"coins\"");
        for (const char* b : {"sound", "rate"})
            if (!j[b].is_boolean()) invalid("\"" + std::string(b) + "\"", "must be true or false");
        v.sound = j["sound"].get<bool>();
        v.rate = j["rate"].get<bool>();
        // The only write to out, so a failed read leaves the caller's record as it was.
        out = std::move(v);
        return true;
    } catch (const Invalid& e) {
        if (error) *error = e.message;
    } catch (const ordered_json::parse_error& e) {
        // parse_error and out_of_range derive from exception, so their handlers must stand before
        // the general one to be reached.
        if (error) *error = std::string("not valid JSON: ") + e.what();
    } catch (const ordered_json::out_of_range& e) {
        // A number past what a double holds, such as 1e400.
        if (error) *error = std::string("holds a number that cannot be represented: ") + e.what();
    } catch (const ordered_json::exception& e) {
        if (error) *error = std::string("cannot be read: ") + e.what();
    }
    return false;
}

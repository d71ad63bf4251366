/*
 * Holds the part of the mapper that needs no templates: the process-wide type, exporter and
 * importer tables, error texts, date conversion, value skipping and the dropping of bad members.
 * The header's templates fetch type descriptions and custom functions here while they write or
 * read. When reading a member throws under an active drop scope, Drop moves the reader past that
 * value and reports it, so that the rest of the record can still be read.
 */
#include "foundation/json/JsonMapper.h"

#include <cstdio>

namespace Vantor::Data::Json {
namespace detail {

MapperTables& MapperTables::Instance() {
    static MapperTables tables;
    return tables;
}

const JsonTypeInfo* MapperTables::FindType(std::type_index t) {
    std::lock_guard<std::mutex> lock(typesLock_);
    auto it = types_.find(t);
    return it == types_.end() ? nullptr : it->second.get();
}

const JsonTypeInfo* MapperTables::AddType(std::type_index t, std::unique_ptr<JsonTypeInfo> info) {
    std::lock_guard<std::mutex> lock(typesLock_);
    // An entry already present stays and its pointer is returned, so callers agree on one
    // description. Types are not erased by any method here, which lets TypeInfo cache the pointer
    // for good.
    auto [it, added] = types_.emplace(t, std::move(info));
    return it->second.get();
}

const ExporterFunc* MapperTables::FindExporter(std::type_index t) {
    std::shared_lock lock(customLock_);
    auto it = exporters_.find(t);
    // Map nodes stay put when the table grows, so the pointer remains usable after the lock is
    // released, until ClearExporters erases the entry.
    return it == exporters_.end() ? nullptr : &it->second;
}

const ImporterFunc* MapperTables::FindImporter(std::type_index json, std::type_index value) {
    std::shared_lock lock(customLock_);
    auto it = importers_.find({json, value});
    return it == importers_.end() ? nullptr : &it->second;
}

void MapperTables::SetExporter(std::type_index t, ExporterFunc f) {
    std::unique_lock lock(customLock_);
    exporters_[t] = std::move(f);
    // WriteValue tests this flag first and skips the lookup and its lock while no exporter is
    // registered.
    anyExporter = true;
}

void MapperTables::SetImporter(std::type_index json, std::type_index value, ImporterFunc f) {
    std::unique_lock lock(customLock_);
    importers_[{json, value}] = std::move(f);
    anyImporter = true;
}

void MapperTables::ClearExporters() {
    std::unique_lock lock(customLock_);
    exporters_.clear();
    anyExporter = false;
}

void MapperTables::ClearImporters() {
    std::unique_lock lock(customLock_);
    importers_.clear();
    anyImporter = false;
}

void ThrowDepth(const std::string& typeName) {
    throw JsonException("Max allowed object depth reached while trying to export from type " + typeName);
}
void ThrowNull(const std::string& typeName) {
    throw JsonException("Can't assign null to an Instance of type " + typeName);
}

// Describes the reader's current token, so it has to run before the reader moves on.
std::string ReaderValueText(const JsonReader& r) {
    switch (r.Token()) {
    case JsonToken::Int: return FormatNumber(r.IntValue());
    case JsonToken::Long: return r.IsUnsignedLong() ? FormatNumber(r.ULongValue()) : FormatNumber(r.LongValue());
    case JsonToken::Float: return FormatNumber(r.FloatValue());
    case JsonToken::Double: return FormatNumber(r.DoubleValue());
    case JsonToken::Boolean: return r.BoolValue() ? "True" : "False";
    default: return r.StringValue();
    }
}

namespace {
std::string ReaderTypeName(const JsonReader& r) {
    switch (r.Token()) {
    case JsonToken::Int: return "System.Int32";
    case JsonToken::Long: return r.IsUnsignedLong() ? "System.UInt64" : "System.Int64";
    case JsonToken::Float: return "System.Single";
    case JsonToken::Double: return "System.Double";
    case JsonToken::Boolean: return "System.Boolean";
    case JsonToken::String: return "System.String";
    case JsonToken::ObjectStart: return "Vantor.Data.Json.JObject";
    case JsonToken::ArrayStart: return "Vantor.Data.Json.JArray";
    default: return "null";
    }
}
} // namespace

void ThrowCantAssign(const JsonReader& r, const std::string& typeName) {
    throw JsonException("Can't assign value '" + ReaderValueText(r) + "' (type " + ReaderTypeName(r) + ") to type " +
                        typeName);
}
void ThrowNotArray(const std::string& typeName) { throw JsonException("Type " + typeName + " can't act as an array"); }
void ThrowNotObject(const std::string& typeName) {
    throw JsonException("Type " + typeName + " can't act as an object");
}
void ThrowNoMember(const std::string& typeName, const std::string& member) {
    throw JsonException("The type " + typeName + " doesn't have the property '" + member + "'");
}
void ThrowOverflow(const std::string& typeName) {
    // "System.Int32" ends as "for an Int32." and "System.Byte" as "for a Byte."; a name outside
    // System keeps its full form.
    std::string shortName = typeName.rfind("System.", 0) == 0 ? typeName.substr(7) : typeName;
    throw JsonException("Value was either too large or too small for " +
                        std::string(shortName.size() && std::string("AEIOU").find(shortName[0]) != std::string::npos
                                        ? "an "
                                        : "a ") +
                        shortName + ".");
}
void ThrowDuplicateKey(const std::string& key) {
    throw JsonException("An item with the same key has already been added. Key: " + key);
}
void ThrowFormat(const std::string& text) {
    throw JsonException("Input string was not in a correct format: '" + text + "'");
}

std::string DateTimeText(std::chrono::sys_seconds t) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the time of day non-negative before 1970: one second
    // before the epoch gives 12/31/1969 23:59:59.
    const auto day = floor<days>(t);
    const year_month_day ymd(day);
    const hh_mm_ss<seconds> hms(t - day);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return buf;
}

std::chrono::sys_seconds DateTimeFromText(const std::string& text) {
    using namespace std::chrono;
    // MM/dd/yyyy HH:mm:ss or yyyy-MM-ddTHH:mm:ss (or a space for the T); the time part may be left out.
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && *p == ' ') ++p;
    // Takes one to maxDigits digits and leaves p on the first character not used, so "3/5/2024"
    // reads as well as "03/05/2024". The digit limit also keeps the int from overflowing.
    auto number = [&](int& out, int maxDigits) {
        const char* s = p;
        while (p < end && p - s < maxDigits && *p >= '0' && *p <= '9') out = out * 10 + (*p++ - '0');
        return p > s;
    };
    auto expect = [&](char c) { return p < end && *p++ == c; };
    bool ok;
    // The zeros stand when the time part is left out, which makes a bare date midnight.
    int month = 0, dayOfMonth = 0, yearValue = 0, h = 0, mi = 0, se = 0;
    // A dash in fifth place means the year comes first, as in "2024-03-05"; in "03/05/2024" that
    // place holds a digit.
    if (end - p >= 5 && p[4] == '-') {
        ok = number(yearValue, 4) && expect('-') && number(month, 2) && expect('-') && number(dayOfMonth, 2);
    } else {
        ok = number(month, 2) && expect('/') && number(dayOfMonth, 2) && expect('/') && number(yearValue, 4);
    }
    if (ok && p < end && (*p == ' ' || *p == 'T')) {
        ++p;
        // Seconds may be missing only if the text ends right after the minutes: "10:30" gives
        // 10:30:00.
        ok = number(h, 2) && expect(':') && number(mi, 2) && (p == end || (expect(':') && number(se, 2)));
    }
    while (ok && p < end && *p == ' ') ++p;
    const year_month_day ymd{year{yearValue}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(dayOfMonth)}};
    // The digit scan accepts 02/30/2024, and ymd.ok() is what refuses it. Text left over after the
    // time, such as a zone suffix, fails on p != end.
    if (!ok || p != end || !ymd.ok() || h > 23 || mi > 59 || se > 59)
        throw JsonException("String '" + text + "' was not recognized as a valid DateTime.");
    return sys_days(ymd) + hours(h) + minutes(mi) + seconds(se);
}

bool IsNullText(std::string_view text) {
    constexpr std::string_view space = " \t\n\r";
    const auto first = text.find_first_not_of(space);
    // Blank text does not count as null here, so ToObject hands it to the reader.
    if (first == std::string_view::npos) return false;
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1) == "null";
}

void SkipValue(JsonReader& r) {
    if (!r.Read()) return;
    if (r.Token() != JsonToken::ObjectStart && r.Token() != JsonToken::ArrayStart) return;
    // Counts open containers of both kinds together. For {"a":[1]} the depth goes 1, 2, 1, 0, and
    // the reader stops on the closing brace, so the caller's next Read gives what follows the
    // value. A failed Read also ends the loop.
    int depth = 1;
    while (depth > 0 && r.Read()) {
        const JsonToken t = r.Token();
        if (t == JsonToken::ObjectStart || t == JsonToken::ArrayStart) ++depth;
        else if (t == JsonToken::ObjectEnd || t == JsonToken::ArrayEnd) --depth;
    }
}

} // namespace detail

namespace {
thread_local JsonMemberDrops* t_drops = nullptr;
}

// Scopes nest as a stack through outer_, which must take the old pointer before the body replaces
// it. The destructor puts it back, so scopes have to end in reverse order, on the thread that made
// them.
JsonMemberDrops::JsonMemberDrops(Handler handler) : handler_(std::move(handler)), outer_(t_drops) { t_drops = this; }
JsonMemberDrops::~JsonMemberDrops() { t_drops = outer_; }
JsonMemberDrops* JsonMemberDrops::Active() { return t_drops; }

bool JsonMemberStep::Drop(JsonReader& r, int depth, const std::string& type, const std::exception& error, bool valueRead) {
    // Once the reader itself has failed there is no position to resume from; false makes the
    // caller rethrow.
    if (r.Failed()) return false;
    // A bad dictionary key throws before its value is touched, so the whole value is still ahead
    // of the reader.
    if (!valueRead) detail::SkipValue(r);
    // Whatever of the value is still unread: its containers close back to the member's level.
    while (r.Depth() > depth && r.Read()) {
    }
    ++drops_.count_;
    std::string path;
    // The step's destructor has not run yet, so path_ still ends with the dropped member: "user"
    // and "items" give "user.items".
    for (const std::string& p : drops_.path_) path += (path.empty() ? "" : ".") + p;
    if (drops_.handler_) drops_.handler_(type, path, error.what());
    return true;
}

// ToJson holds this lock for the whole write and the mutex is not recursive. An exporter must
// therefore write nested values to the writer it is given, not call the text-returning ToJson.
std::mutex& JsonMapper::WriterLock() {
    static std::mutex lock;
    return lock;
}

// Use only with WriterLock held. ToJson resets the writer before each use, which also clears what
// a write that threw left behind.
JsonWriter& JsonMapper::SharedWriter() {
    static JsonWriter writer;
    return writer;
}

} // namespace Vantor::Data::Json

/*
 * Builds, reads, compares and prints the tagged values, and searches the ordered dictionary made
 * of them. kind_ tells which alternative data_ holds, so both must change together; the accessors
 * test it first and raise InvalidCastException on a mismatch. Value equality and ValueMap call
 * each other: key lookup compares Values, and comparing two dictionaries compares their entries,
 * so nested data is walked recursively.
 */
#include "online/wire/WireValue.h"

#include "engine/core/Type.h"

#include <sstream>

namespace Protocol {

// Defined outside the class because ValueMap is still incomplete where Value is declared.
Value::Value(ValueMap v) : kind_(Kind::Dict), data_(std::make_shared<const ValueMap>(std::move(v))) {}

Value Value::Array(ValueArray items) {
    Value v;
    v.kind_ = Kind::Array;
    v.data_ = std::make_shared<const ValueArray>(std::move(items));
    return v;
}

Value Value::List(ValueArray items) {
    // Arrays and lists share one storage type, so only the tag changes. AsArray accepts both, yet
    // an array and a list with equal items compare unequal because their kinds differ.
    Value v = Array(std::move(items));
    v.kind_ = Kind::List;
    return v;
}

const char* Value::KindName(Kind kind) {
    switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::Double: return "double";
    case Kind::Long: return "long";
    case Kind::String: return "string";
    case Kind::Bytes: return "byte[]";
    case Kind::Array: return "object[]";
    case Kind::List: return "List<object>";
    case Kind::Dict: return "Dictionary<object,object>";
    case Kind::Vector3: return "Vector3";
    case Kind::Vector2: return "Vector2";
    case Kind::Quaternion: return "Quaternion";
    case Kind::Object: return "object";
    case Kind::Record: return "record";
    }
    // Reached only by a number outside the enumeration, since each Kind has its case above.
    return "unknown";
}

std::string Value::TypeName() const {
    switch (kind_) {
    case Kind::Object: {
        const Engine::Object* o = std::get<Engine::Ref<Engine::Object>>(data_).get();
        // A reference whose object was destroyed is named "null" although its kind stays Object,
        // so IsNull() is still false for it.
        return o ? o->GetType().name : "null";
    }
    case Kind::Record: return std::get<RecordBox>(data_).name;
    default: return KindName(kind_);
    }
}

namespace {
// Names the held type and the wanted one: AsString() on an int gives "Value of type int is not a
// string".
[[noreturn]] void BadCast(const Value& v, const char* wanted) {
    throw InvalidCastException("Value of type " + v.TypeName() + " is not " + wanted);
}
}  // namespace

bool Value::AsBool() const {
    if (kind_ != Kind::Bool) BadCast(*this, "a bool");
    return std::get<bool>(data_);
}
// Kinds are never converted: a long holding 5 throws here even though it would fit.
int32_t Value::AsInt() const {
    if (kind_ != Kind::Int) BadCast(*this, "an int");
    return std::get<int32_t>(data_);
}
float Value::AsFloat() const {
    if (kind_ != Kind::Float) BadCast(*this, "a float");
    return std::get<float>(data_);
}
double Value::AsDouble() const {
    if (kind_ != Kind::Double) BadCast(*this, "a double");
    return std::get<double>(data_);
}
int64_t Value::AsLong() const {
    if (kind_ != Kind::Long) BadCast(*this, "a long");
    return std::get<int64_t>(data_);
}
// The reference points into this Value, so it must not outlive the Value or an assignment to it.
const std::string& Value::AsString() const {
    if (kind_ != Kind::String) BadCast(*this, "a string");
    return std::get<std::string>(data_);
}
const Bytes& Value::AsBytes() const {
    if (kind_ != Kind::Bytes) BadCast(*this, "a byte array");
    return *std::get<std::shared_ptr<const Bytes>>(data_);
}
const ValueArray& Value::AsArray() const {
    if (kind_ != Kind::Array && kind_ != Kind::List) BadCast(*this, "an array");
    return *std::get<std::shared_ptr<const ValueArray>>(data_);
}
const ValueMap& Value::AsDict() const {
    if (kind_ != Kind::Dict) BadCast(*this, "a dictionary");
    return *std::get<std::shared_ptr<const ValueMap>>(data_);
}
Engine::Vector3 Value::AsVector3() const {
    if (kind_ != Kind::Vector3) BadCast(*this, "a Vector3");
    return std::get<Engine::Vector3>(data_);
}
Engine::Vector2 Value::AsVector2() const {
    if (kind_ != Kind::Vector2) BadCast(*this, "a Vector2");
    return std::get<Engine::Vector2>(data_);
}
Engine::Quaternion Value::AsQuaternion() const {
    if (kind_ != Kind::Quaternion) BadCast(*this, "a Quaternion");
    return std::get<Engine::Quaternion>(data_);
}

bool Value::operator==(const Value& other) const {
    // Numbers of different kinds are never equal: int 1 differs from double 1.0 and from long 1,
    // also as dictionary keys.
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case Kind::Null: return true;
    case Kind::Bool: return AsBool() == other.AsBool();
    case Kind::Int: return AsInt() == other.AsInt();
    // Plain floating-point comparison: a NaN is unequal even to itself, so a NaN key is never
    // found again.
    case Kind::Float: return AsFloat() == other.AsFloat();
    case Kind::Double: return AsDouble() == other.AsDouble();
    case Kind::Long: return AsLong() == other.AsLong();
    case Kind::String: return AsString() == other.AsString();
    case Kind::Bytes: return AsBytes() == other.AsBytes();
    case Kind::Array:
    case Kind::List: return AsArray() == other.AsArray();
    // Order counts, because ValueMap compares its entry vectors: {a:1, b:2} is not equal to {b:2,
    // a:1}.
    case Kind::Dict: return AsDict() == other.AsDict();
    case Kind::Vector3: return AsVector3() == other.AsVector3();
    case Kind::Vector2: return AsVector2() == other.AsVector2();
    case Kind::Quaternion: return AsQuaternion() == other.AsQuaternion();
    case Kind::Object:
        // Compares addresses, so two references whose objects are both destroyed are equal, each
        // yielding null.
        return std::get<Engine::Ref<Engine::Object>>(data_).get() ==
               std::get<Engine::Ref<Engine::Object>>(other.data_).get();
    // Two separate records with the same content are unequal; only handles to one record match.
    case Kind::Record: return std::get<RecordBox>(data_).ptr == std::get<RecordBox>(other.data_).ptr;
    }
    return false;
}

std::string Value::ToString() const {
    std::ostringstream out;
    switch (kind_) {
    case Kind::Null: return "null";
    case Kind::Bool: return AsBool() ? "True" : "False";
    case Kind::Int: return std::to_string(AsInt());
    // Default stream formatting keeps six significant digits: 1234567 prints as 1.23457e+06, so
    // the text cannot restore the number.
    case Kind::Float: out << AsFloat(); break;
    case Kind::Double: out << AsDouble(); break;
    case Kind::Long: return std::to_string(AsLong());
    // Returned without quotes, so the string 5 and the int 5 look the same in a log.
    case Kind::String: return AsString();
    case Kind::Vector3: {
        auto v = AsVector3();
        out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
        break;
    }
    case Kind::Vector2: {
        auto v = AsVector2();
        out << "(" << v.x << ", " << v.y << ")";
        break;
    }
    case Kind::Quaternion: {
        auto q = AsQuaternion();
        out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
        break;
    }
    // Byte arrays, arrays, lists, dictionaries, objects and records show their type name only, not
    // their content.
    default: return TypeName();
    }
    return out.str();
}

ValueMap::ValueMap(std::initializer_list<Entry> entries) {
    // Going through Set keeps keys unique: for a repeated key the last value wins but stays at the
    // first one's position.
    for (const auto& e : entries) Set(e.first, e.second);
}

const Value* ValueMap::Find(const Value& key) const {
    // A linear search, so the cost grows with the number of entries. The returned pointer leads
    // into the vector and may dangle after a later Set or Remove.
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

void ValueMap::Set(const Value& key, Value value) {
    for (auto& e : entries_)
        if (e.first == key) {
            // Only the value is replaced, so the entry keeps its place in the enumeration order.
            e.second = std::move(value);
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

bool ValueMap::Remove(const Value& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == key) {
            // Erasing moves later entries down without reordering them. It also invalidates the
            // iterator, so the loop must end here, and with unique keys there is no second match
            // to look for.
            entries_.erase(it);
            return true;
        }
    return false;
}

}  // namespace Protocol

#pragma once

#include "rvf/Picture.h"
#include "rvf/detail/ValueStream.h"

#include <span>
#include <vector>

// Published property lists as data: one row per property with its name, kind,
// default and accessors, written and read by one loop. A property is written
// only when it differs from its default.
namespace rvf::detail {

struct PropTable;

enum class PropKind {
    Integer,     // also colours, charsets and cursors, through identKind
    Boolean,
    Enum,        // idents in ordinal order
    Set,         // members setFirst..setLast of idents
    String,
    Nested,      // an object whose properties follow under its name
    Collection,  // items of table each written as a property list
    PictureData, // a picture, as the binary property Name.Data
};

// How a reader treats a property it cannot take, and what it met. Style
// sheets are read leniently: such a value is skipped and the fact noted.
struct StreamState {
    bool lenient = false;
    bool unknownPropertySkipped = false;
};

struct PropDef {
    const char* name = nullptr;
    PropKind kind = PropKind::Integer;
    IdentKind identKind = IdentKind::None;
    std::span<const char* const> idents;
    int setFirst = 0;
    int setLast = 63;
    bool hasDefault = false;
    qint64 defaultValue = 0;
    qint64 (*get)(const void*) = nullptr;
    void (*set)(void*, qint64) = nullptr;
    const QString* (*text)(const void*) = nullptr;
    QString* (*textFor)(void*) = nullptr;
    const PropTable* table = nullptr;
    // Nested object or collection: the part to write (none when absent) and
    // the part to read into (made when absent).
    const void* (*part)(const void*) = nullptr;
    void* (*partFor)(void*) = nullptr;
    int (*count)(const void*) = nullptr;
    const void* (*itemAt)(const void*, int) = nullptr;
    void (*clear)(void*) = nullptr;
    void* (*append)(void*) = nullptr;
    const Picture* (*picture)(const void*) = nullptr;
    void (*setPicture)(void*, Picture) = nullptr;
    // Replaces the default rule for whether the property is written.
    bool (*stored)(const void*) = nullptr;
};

enum class ReadResult { Ok, Unknown, Invalid };

struct PropTable {
    std::span<const PropDef> props;
    // Properties the class writes in code after its published ones.
    void (*writeDefined)(ValueWriter&, const void* object) = nullptr;
    ReadResult (*readDefined)(ValueReader&, void* object, QByteArrayView name) = nullptr;
};

void writeProperties(ValueWriter& out, const PropTable& table, const void* object, QByteArrayView prefix);
// Reads the value of one property whose (path) name was read.
ReadResult readProperty(ValueReader& in, const PropTable& table, void* object, QByteArrayView name, StreamState& state);
// Reads names and values up to the end tag. Unknown names and values of the
// wrong kind fail the read unless the state is lenient.
bool readPropertyList(ValueReader& in, const PropTable& table, void* object, StreamState& state);

// How many published properties of the two objects are equal; the measure
// of likeness by which styles are mapped onto a style sheet.
int equalProperties(const PropTable& table, const void* a, const void* b);

// Picture properties: a class name and the picture's data form.
QByteArray pictureDataForm(const Picture& picture);
bool pictureFromDataForm(QByteArrayView bytes, Picture& picture);
// The background picture form: a counted class name, then a counted data block.
QByteArray backgroundImageForm(const Picture& picture);
bool backgroundImageFromForm(QByteArrayView bytes, Picture& picture);

// Row builders. C is the class the row belongs to, M its member.
template <class T>
struct MemberOf;
template <class Owner, class T>
struct MemberOf<T Owner::*> {
    using Type = T;
};

template <class C, auto M>
qint64 getOrdinal(const void* object)
{
    const auto& value = static_cast<const C*>(object)->*M;
    if constexpr (requires { value.bits(); })
        return qint64(value.bits());
    else
        return qint64(value);
}

template <class C, auto M>
void setOrdinal(void* object, qint64 value)
{
    using T = typename MemberOf<decltype(M)>::Type;
    auto& field = static_cast<C*>(object)->*M;
    if constexpr (requires { T::fromBits(0); })
        field = T::fromBits(quint64(value));
    else
        field = static_cast<T>(value);
}

template <class C, auto M>
constexpr PropDef intProp(const char* name, qint64 def, IdentKind ident = IdentKind::None)
{
    PropDef p;
    p.name = name;
    p.identKind = ident;
    p.hasDefault = true;
    p.defaultValue = def;
    p.get = getOrdinal<C, M>;
    p.set = setOrdinal<C, M>;
    return p;
}

template <class C, auto M>
constexpr PropDef colorProp(const char* name, qint64 def)
{
    return intProp<C, M>(name, def, IdentKind::Color);
}

template <class C, auto M>
constexpr PropDef boolProp(const char* name, bool def)
{
    PropDef p = intProp<C, M>(name, def);
    p.kind = PropKind::Boolean;
    return p;
}

template <class C, auto M>
constexpr PropDef enumProp(const char* name, std::span<const char* const> idents, qint64 def)
{
    PropDef p = intProp<C, M>(name, def);
    p.kind = PropKind::Enum;
    p.idents = idents;
    return p;
}

template <class C, auto M>
constexpr PropDef setProp(const char* name, std::span<const char* const> idents, quint64 def, int first = 0,
    int last = 63)
{
    PropDef p = intProp<C, M>(name, qint64(def));
    p.kind = PropKind::Set;
    p.idents = idents;
    p.setFirst = first;
    p.setLast = last;
    return p;
}

template <class C, auto M>
constexpr PropDef stringProp(const char* name)
{
    PropDef p;
    p.name = name;
    p.kind = PropKind::String;
    p.text = [](const void* o) { return &(static_cast<const C*>(o)->*M); };
    p.textFor = [](void* o) { return &(static_cast<C*>(o)->*M); };
    return p;
}

template <class C, auto M>
constexpr PropDef nestedProp(const char* name, const PropTable& table)
{
    PropDef p;
    p.name = name;
    p.kind = PropKind::Nested;
    p.table = &table;
    p.part = [](const void* o) -> const void* { return &(static_cast<const C*>(o)->*M); };
    p.partFor = [](void* o) -> void* { return &(static_cast<C*>(o)->*M); };
    return p;
}

template <class C, auto M>
constexpr PropDef collectionProp(const char* name, const PropTable& table)
{
    PropDef p;
    p.name = name;
    p.kind = PropKind::Collection;
    p.table = &table;
    p.count = [](const void* o) { return int((static_cast<const C*>(o)->*M).size()); };
    p.itemAt = [](const void* o, int i) -> const void* { return &(static_cast<const C*>(o)->*M)[size_t(i)]; };
    p.clear = [](void* o) { (static_cast<C*>(o)->*M).clear(); };
    p.append = [](void* o) -> void* { return &(static_cast<C*>(o)->*M).emplace_back(); };
    return p;
}

template <class C, auto M>
constexpr PropDef pictureProp(const char* name)
{
    PropDef p;
    p.name = name;
    p.kind = PropKind::PictureData;
    p.picture = [](const void* o) -> const Picture* { return (static_cast<const C*>(o)->*M).get(); };
    p.setPicture = [](void* o, Picture picture) { (static_cast<C*>(o)->*M).ensure() = std::move(picture); };
    return p;
}

} // namespace rvf::detail

/*
 * Writes and reads an object's published properties by walking its PropTable rows, so that one
 * loop serves every class. writeProperties emits each stored property as a name and value. Nested
 * objects are written under dotted path names, and collections as lists of item property lists.
 * Reading is the reverse: readPropertyList takes one name at a time, and readProperty follows the
 * dots in the name down through nested tables. It then hands the value to readValue, which checks
 * it against the row's kind and idents. equalProperties walks the same rows to count matching
 * values, and the picture helpers convert between a Picture and its two stored byte forms.
 */
#include "rvf/detail/Properties.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <cstring>

namespace rvf::detail {

namespace {

bool isStored(const PropDef& p, const void* object)
{
    // An enum ordinal that has no ident is never written, since the writer indexes idents by that
    // ordinal. This check runs before the stored rule so that rule cannot override it.
    if (p.kind == PropKind::Enum && (p.get(object) < 0 || p.get(object) >= qint64(p.idents.size())))
        return false;
    if (p.stored)
        return p.stored(object);
    // Strings have no default in their rows and are written whenever they are non-empty.
    if (p.kind == PropKind::String)
        return !p.text(object)->isEmpty();
    // A property without a default is always written.
    return !p.hasDefault || p.get(object) != p.defaultValue;
}

QList<QByteArrayView> setMembers(const PropDef& p, quint64 bits)
{
    QList<QByteArrayView> members;
    // Bits past setLast or past the last ident are dropped. For example, bits 0b101 with idents a,
    // b, c give the members a and c.
    for (int i = p.setFirst; i <= p.setLast && i < int(p.idents.size()); ++i) {
        if (bits & (quint64(1) << i))
            members.append(p.idents[size_t(i)]);
    }
    return members;
}

const PropDef* findProp(const PropTable& table, QByteArrayView name)
{
    for (const PropDef& p : table.props) {
        if (name == p.name)
            return &p;
    }
    return nullptr;
}

int identIndex(std::span<const char* const> idents, QByteArrayView name)
{
    for (size_t i = 0; i < idents.size(); ++i) {
        if (name == idents[i])
            return int(i);
    }
    return -1;
}

ReadResult readCollection(ValueReader& in, const PropDef& p, void* object, StreamState& state)
{
    quint8 tag = 0;
    // An empty collection returns Ok without clearing, so the object's current items stay as they
    // are. Otherwise the items are cleared first and each read item is appended.
    if (!in.readByte(tag) || tag != vaCollection)
        return ReadResult::Invalid;
    if (!in.endOfList())
        p.clear(object);
    else
        return ReadResult::Ok;
    do {
        quint8 next = 0;
        qint64 ignored = 0;
        // An item may carry an integer before its list tag; that integer is read and ignored.
        if (!in.peekByte(next) || (next != vaList && !in.readInteger(ignored)))
            return ReadResult::Invalid;
        if (!in.readByte(next) || next != vaList)
            return ReadResult::Invalid;
        if (!readPropertyList(in, *p.table, p.append(object), state))
            return ReadResult::Invalid;
    } while (!in.endOfList());
    return ReadResult::Ok;
}

ReadResult readValue(ValueReader& in, const PropDef& p, void* object, StreamState& state)
{
    qint64 number = 0;
    bool flag = false;
    QByteArray ident;
    switch (p.kind) {
    case PropKind::Integer:
        if (!in.readIntegerAs(p.identKind, number))
            return ReadResult::Invalid;
        p.set(object, number);
        return ReadResult::Ok;
    case PropKind::Boolean:
        if (!in.readBoolean(flag))
            return ReadResult::Invalid;
        p.set(object, flag);
        return ReadResult::Ok;
    case PropKind::Enum: {
        if (!in.readIdent(ident))
            return ReadResult::Invalid;
        const int index = identIndex(p.idents, ident);
        // An ident that is not in the row's list makes the value invalid rather than defaulting
        // it.
        if (index < 0)
            return ReadResult::Invalid;
        p.set(object, index);
        return ReadResult::Ok;
    }
    case PropKind::Set: {
        QList<QByteArray> members;
        if (!in.readSet(members))
            return ReadResult::Invalid;
        quint64 bits = 0;
        for (const QByteArray& member : members) {
            const int index = identIndex(p.idents, member);
            // An unknown member gives index -1, which falls below any setFirst of 0 or more, so it
            // is rejected together with out-of-range members.
            if (index < p.setFirst || index > p.setLast)
                return ReadResult::Invalid;
            bits |= quint64(1) << index;
        }
        p.set(object, qint64(bits));
        return ReadResult::Ok;
    }
    case PropKind::String: return in.readString(*p.textFor(object)) ? ReadResult::Ok : ReadResult::Invalid;
    case PropKind::Collection: return readCollection(in, p, object, state);
    case PropKind::Nested:
    // Nested and picture rows are reached only through a dotted name in readProperty, so a bare
    // name of these kinds is Unknown.
    case PropKind::PictureData: break;
    }
    return ReadResult::Unknown;
}

} // namespace

void writeProperties(ValueWriter& out, const PropTable& table, const void* object, QByteArrayView prefix)
{
    for (const PropDef& p : table.props) {
        switch (p.kind) {
        case PropKind::Integer:
        case PropKind::Boolean:
        case PropKind::Enum:
        case PropKind::Set:
        case PropKind::String:
            if (!isStored(p, object))
                break;
            out.writeName(prefix, p.name);
            if (p.kind == PropKind::Integer)
                out.writeIntegerAs(p.identKind, p.get(object));
            else if (p.kind == PropKind::Boolean)
                out.writeBoolean(p.get(object) != 0);
            else if (p.kind == PropKind::Enum)
                out.writeIdent(p.idents[size_t(p.get(object))]);
            else if (p.kind == PropKind::Set)
                out.writeSet(setMembers(p, quint64(p.get(object))));
            else
                out.writeString(*p.text(object));
            break;
        case PropKind::Nested:
            // A nested part is written only when it is present. Its rows get the prefix extended
            // by its name and a dot, so with prefix "" and name "Font" the Size row is written
            // under the path "Font.".
            if (const void* part = p.part(object)) {
                // The path of a nested object's properties, built without a heap block.
                QVarLengthArray<char, 128> path(prefix.begin(), prefix.end());
                path.append(p.name, qsizetype(std::strlen(p.name)));
                path.append('.');
                writeProperties(out, *p.table, part, QByteArrayView(path.data(), path.size()));
            }
            break;
        case PropKind::Collection: {
            // Collections are written even when empty: the collection tag, then for each item a
            // list tag, its properties and vaNull, and finally one more vaNull.
            out.writeName(prefix, p.name);
            out.writeByte(vaCollection);
            const int count = p.count(object);
            for (int i = 0; i < count; ++i) {
                out.writeByte(vaList);
                // Item properties start a fresh path, because each item is its own list.
                writeProperties(out, *p.table, p.itemAt(object, i), {});
                out.writeByte(vaNull);
            }
            out.writeByte(vaNull);
            break;
        }
        case PropKind::PictureData:
            if (const Picture* picture = p.picture(object)) {
                out.writeName(prefix.toByteArray() + p.name + ".Data");
                out.writeBinary(pictureDataForm(*picture));
            }
            break;
        }
    }
    // Properties the class writes in code always come after the table rows.
    if (table.writeDefined)
        table.writeDefined(out, object);
}

ReadResult readProperty(ValueReader& in, const PropTable& table, void* object, QByteArrayView name, StreamState& state)
{
    // Only the first dot splits the name. "Font.Size" looks up Font and then reads "Size" within
    // Font's table.
    const qsizetype dot = name.indexOf('.');
    if (dot < 0) {
        if (const PropDef* p = findProp(table, name))
            return readValue(in, *p, object, state);
    } else if (const PropDef* p = findProp(table, name.first(dot))) {
        const QByteArrayView rest = name.sliced(dot + 1);
        if (p->kind == PropKind::Nested)
            return readProperty(in, *p->table, p->partFor(object), rest, state);
        if (p->kind == PropKind::PictureData && rest == "Data") {
            QByteArray bytes;
            Picture picture;
            if (!in.readBinary(bytes) || !pictureFromDataForm(bytes, picture))
                return ReadResult::Invalid;
            p->setPicture(object, std::move(picture));
            return ReadResult::Ok;
        }
        // A dotted name whose head is a simple property is Unknown, not passed to readDefined.
        return ReadResult::Unknown;
    }
    // Names that no row matches, dotted or not, go to the class's own reader when it has one.
    return table.readDefined ? table.readDefined(in, object, name) : ReadResult::Unknown;
}

bool readPropertyList(ValueReader& in, const PropTable& table, void* object, StreamState& state)
{
    while (!in.endOfList()) {
        QByteArrayView name;
        if (!in.readName(name))
            return false;
        // The position after the name is kept because a failed read may already have consumed part
        // of the value. A lenient skip has to start over from there.
        const qsizetype valueStart = in.position();
        if (readProperty(in, table, object, name, state) == ReadResult::Ok)
            continue;
        // In strict mode both Unknown and Invalid results end the whole list.
        if (!state.lenient)
            return false;
        in.seek(valueStart);
        if (!in.skipValue())
            return false;
        state.unknownPropertySkipped = true;
    }
    return true;
}

int equalProperties(const PropTable& table, const void* a, const void* b)
{
    int equal = 0;
    for (const PropDef& p : table.props) {
        switch (p.kind) {
        case PropKind::Integer:
        case PropKind::Boolean:
        case PropKind::Enum:
        // Each simple row counts 1 when its values match. A nested part adds its own count, a
        // collection counts only by item count, and pictures are not compared.
        case PropKind::Set: equal += p.get(a) == p.get(b) ? 1 : 0; break;
        case PropKind::String: equal += *p.text(a) == *p.text(b) ? 1 : 0; break;
        case PropKind::Nested: equal += equalProperties(*p.table, p.part(a), p.part(b)); break;
        case PropKind::Collection: equal += p.count(a) == p.count(b) ? 1 : 0; break;
        case PropKind::PictureData: break;
        }
    }
    return equal;
}

QByteArray pictureDataForm(const Picture& picture)
{
    QByteArray bytes;
    ValueWriter out(bytes);
    out.writeName(picture.ClassName);
    out.writeCounted(picture.Data);
    return bytes;
}

bool pictureFromDataForm(QByteArrayView bytes, Picture& picture)
{
    ValueReader in(bytes);
    QByteArray className;
    if (!in.readName(className) || !isKnownPictureClass(className))
        return false;
    QByteArrayView rest;
    in.readRaw(in.left(), rest);
    // The data form of most classes is a 32-bit size and the picture; a form
    // without a matching size is kept whole.
    if (rest.size() >= 4 && qFromLittleEndian<qint32>(rest.data()) == rest.size() - 4)
        rest = rest.sliced(4);
    picture = {className, rest.toByteArray()};
    return true;
}

QByteArray backgroundImageForm(const Picture& picture)
{
    QByteArray bytes;
    ValueWriter out(bytes);
    out.writeCounted(picture.ClassName);
    out.writeCounted(picture.Data);
    return bytes;
}

bool backgroundImageFromForm(QByteArrayView bytes, Picture& picture)
{
    ValueReader in(bytes);
    qint32 length = 0;
    QByteArrayView className;
    QByteArrayView data;
    // Both blocks are read as a 32-bit length followed by that many bytes. The class name must be
    // a known picture class before the data is read.
    if (!in.readRawInt32(length) || !in.readRaw(length, className) || !isKnownPictureClass(className))
        return false;
    if (!in.readRawInt32(length) || !in.readRaw(length, data))
        return false;
    picture = {className.toByteArray(), data.toByteArray()};
    return true;
}

} // namespace rvf::detail

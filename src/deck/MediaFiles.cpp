/*
 * Finds the file that a pair, the editor or the deck set-up names for a picture or a sound, and
 * checks its type. ValidateFile maps a kind code to the stored name and a family. search tries the
 * family folder, the stored name, the deck folder and the shared folder in an order set by the
 * deck set-up. It returns the first regular file found. A missing file or an extension the family
 * does not take shows one warning and gives "".
 */
#include "deck/MediaFiles.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/TextBuffer.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"

#include <QFileInfo>

#include <array>
#include <optional>

namespace winpath = platform::winpath;

namespace {

// Media takes audio and video, Audio takes audio only, and Picture takes pictures; the family also
// picks the folder setting and the wording of the warnings.
enum class Family { Media, Audio, Picture };

struct Kind {
    QString stored; // the name as the deck or the editor holds it
    Family family;
};

constexpr int MessageLength = 500;

// Kept uppercase; accepted uppercases the found file's extension before looking it up.
constexpr const char16_t* AudioExtensions[]
    = {u".AIF", u".AIFF", u".ASF", u".AU", u".MID", u".MPA", u".MP2", u".MP3", u".RMI", u".SND", u".WAV"};
constexpr const char16_t* VideoExtensions[] = {u".AVI", u".MOV", u".MPE", u".MPEG", u".MPG", u".QT"};
constexpr const char16_t* PictureExtensions[] = {u".BMP", u".CMS", u".GIF", u".ICO", u".JPG", u".PCX", u".PNG", u".SCM", u".WMF"};

template <size_t N> bool listed(const char16_t* const (&list)[N], QStringView extension)
{
    for (const char16_t* entry : list)
        if (extension == QStringView(entry))
            return true;
    return false;
}

bool accepted(Family family, const QString& path)
{
    const QString extension = winpath::extension(path).toUpper();
    switch (family) {
    case Family::Picture: return listed(PictureExtensions, extension);
    case Family::Audio: return listed(AudioExtensions, extension);
    // Example: "clip.mov" passes as Media but fails as Audio, which is what the "MMEI" code asks
    // for.
    case Family::Media: return listed(AudioExtensions, extension) || listed(VideoExtensions, extension);
    }
    return false;
}

// The stored name comes from the current pair, the editor box text or the set-up's all-pairs
// graphics. Any other code gives nothing, and ValidateFile reports it as an invalid call.
std::optional<Kind> kindOf(const QString& code, const QString& editorBoxText)
{
    const TDeckSetUp& s = SetUp();
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    if (code == u"MM")
        return Kind{pair.MediaFile, Family::Media};
    if (code == u"MMEQ" || code == u"MMEA")
        return Kind{editorBoxText, Family::Media};
    if (code == u"MMEI")
        return Kind{editorBoxText, Family::Audio};
    if (code == u"BMP")
        return Kind{pair.GraphicFile, Family::Picture};
    if (code == u"BMPEQ" || code == u"BMPEA")
        return Kind{editorBoxText, Family::Picture};
    if (code == u"BMPALLQ")
        return Kind{s.AllQGraphic, Family::Picture};
    if (code == u"BMPALLA")
        return Kind{s.AllAGraphic, Family::Picture};
    return std::nullopt;
}

// The existing file a name refers to. A relative name is taken in the deck's
// folder, which is what the current folder is while a deck is open, without
// depending on the current folder.
QString localPath(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QString local = winpath::toLocal(name);
    // An absolute name is kept as it is.
    return QFileInfo(local).isRelative() ? winpath::join(winpath::toLocal(Deck().DeckFolder), local) : local;
}

QString existingFile(const QString& local)
{
    const QString found = winpath::resolveExisting(local);
    // A folder with the file's name does not count.
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

// The family's folder setting, or nothing where it holds no folder ("1" is
// the setting's word for none).
QString familyFolder(Family family)
{
    const TDeckSetUp& s = SetUp();
    // Audio and Media both use the sound folder setting.
    const QString& folder = family == Family::Picture ? s.GraphicsDIR : s.SoundDIR;
    return folder == u"1" ? QString() : folder;
}

bool familyFolderFirst(Family family)
{
    const TDeckSetUp& s = SetUp();
    // Only the value 1 moves the family folder ahead of the stored name.
    return (family == Family::Picture ? s.UseGraphicsDIR : s.UseSoundDIR) == 1;
}

QString search(const Kind& kind)
{
    const QString& stored = kind.stored;
    const QString bare = winpath::fileName(stored);
    const QString folder = familyFolder(kind.family);
    // The folder setting is followed directly by the name, as the options
    // dialog stores it with its trailing separator.
    const QString inFamilyFolder = folder.isEmpty() ? QString() : folder + bare;
    // The deck and shared folder candidates use only the bare file name, whatever path was stored.
    const QString inDeckFolder = winpath::join(Deck().DeckFolder, bare);
    const QString inSharedFolder = winpath::join(Globals().SharedFolder, bare);
    using Order = std::array<const QString*, 4>;
    // The shared folder is always tried last.
    const Order order = familyFolderFirst(kind.family) ? Order{&inFamilyFolder, &stored, &inDeckFolder, &inSharedFolder}
                                                       : Order{&stored, &inDeckFolder, &inFamilyFolder, &inSharedFolder};
    QStringList tried;
    for (const QString* candidate : order) {
        // A bare stored name is the deck folder's file again: one look is enough.
        const QString local = localPath(*candidate);
        if (local.isEmpty() || tried.contains(local))
            continue;
        tried << local;
        const QString found = existingFile(local);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

void warn(const QString& caption, std::initializer_list<QStringView> pieces)
{
    TOstring text(MessageLength);
    for (QStringView piece : pieces)
        text.Append(piece);
    platform::showMessage(caption, text.Text(), platform::MsgButtons::OK, platform::MsgIcon::Warning);
}

void reportMissing(const Kind& kind)
{
    constexpr QStringView tail = u" referenced by the currently-displayed Question or Answer."
                                 u" Please check its path in the Editor's Associated Files page.";
    // The stored name, not a searched path, goes into the message.
    if (kind.family == Family::Picture)
        warn(QStringLiteral("Missing Graphics File"), {u"Quorvane cannot locate the graphics file ", kind.stored, tail});
    else
        warn(QStringLiteral("Missing Multi-Media File"), {u"Quorvane cannot locate the multi-media file ", kind.stored, tail});
}

// Caption, opening and close of the message for a file of a type the family does not take.
struct Incompatible {
    QStringView caption;
    QStringView opening;
    QStringView close;
};

Incompatible incompatibleWording(Family family)
{
    switch (family) {
    case Family::Media:
        return {u"Incompatible Multi-Media File", u"The multi-media file ",
            u" referenced by the currently-displayed Question or Answer"
            u" is not one of the types (.AIF, .AIFF, .AU, .MID, .MPA, .MP2, .MP3,"
            u" .RMI, .SND, .WAV, .AVI, .MOV, .MPE, .MPEG, .MPG, .QT) that is"
            u" compatible with Quorvane"};
    case Family::Audio:
        return {u"Incompatible Audio File", u"The audio file ",
            u" referenced by the Introduction"
            u" is not one of the types (.AIF, .AIFF, .AU, .MID, .MPA, .MP2, .MP3,"
            u" .RMI, .SND, .WAV) that is"
            u" compatible with Quorvane"};
    case Family::Picture: break;
    }
    // Picture and any other value fall through to the graphics wording.
    return {u"Incompatible Graphics File", u"The graphics file ",
        u" referenced by the currently-displayed Question or Answer"
        u" is not one of the types (BMP, CMS, ICO, GIF, JPG, PCX, PNG, SCM, and  WMF)"
        u" that is compatible with Quorvane."};
}

void reportIncompatible(const Kind& kind)
{
    const Incompatible wording = incompatibleWording(kind.family);
    warn(wording.caption.toString(), {wording.opening, kind.stored, wording.close});
}

} // namespace

QString ValidateFile(const QString& kindCode, const QString& editorBoxText)
{
    const std::optional<Kind> kind = kindOf(kindCode, editorBoxText);
    if (!kind) {
        platform::showMessage(QStringLiteral("Invalid Call"), QStringLiteral("Invalid call to validate file!!"),
            platform::MsgButtons::OK, platform::MsgIcon::Error);
        return {};
    }
    // Missing is checked before the type, so a missing file of the wrong type gets only the
    // missing-file warning.
    const QString found = search(*kind);
    if (found.isEmpty()) {
        reportMissing(*kind);
        return {};
    }
    // The type is taken from the file actually found.
    if (!accepted(kind->family, found)) {
        reportIncompatible(*kind);
        return {};
    }
    return found;
}

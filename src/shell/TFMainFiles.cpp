/*
 * Creates, saves under a new name, converts, backs up and deletes deck source files. The work is
 * done through the shared Deck() session and SetUp() records, which CloseDeck clears and
 * ReopenDeck reloads. New and Save As loop on a save dialog until a name passes their checks.
 * SaveAsStep and SaveAsTarget choose whether to ask again, stop or go on. SaveDeckAs then either
 * reopens the deck, converts it in place, or copies the file set to the new name. SourceElsewhere
 * briefly points the session at another source so that SaveQZSFile writes there.
 */
#include "shell/TFMain.h"

#include "deck/CompanionFiles.h"
#include "deck/DeckFileSet.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "deck/NewDeck.h"
#include "deck/PairHistory.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramSettings.h"
#include "deck/UsedFile.h"
#include "deck/Warnings.h"
#include "outline/SubjectOutline.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"
#include "shell/DeckFileCommands.h"

#include <QFileInfo>

#include <optional>
#include <utility>

// The file commands that make, copy, back up and delete a deck's whole file
// set. Each closes the open deck through the close-deck command and, where
// the deck stays open, opens it again through InitQZSFile. Every file step is
// checked: a failure is told and leaves the deck as it was on disk.

namespace winpath = platform::winpath;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Each filter list puts this entry first, and AskSourceName preselects the first filter, so rich
// files are the default choice.
const QString RichFilter = QStringLiteral("Rich Text Source files (*.qzu)");
const QString PlainFilter = QStringLiteral("Plain Text Source files (*.qzs)");

QString Quoted(const QString& word)
{
    // Wraps a word in double quotes for use inside message text.
    return u'"' + word + u'"';
}

MsgAnswer Ask(const QString& caption, const QString& text, MsgButtons buttons, MsgIcon icon = MsgIcon::Question)
{
    return platform::showMessage(caption, text, buttons, icon);
}

// The rest is appended straight after the fixed sentence, so callers start it with a space.
void TellWriteProtected(const QString& name, const QString& rest)
{
    platform::showMessage(QStringLiteral("Write-Protected Disk Warning"),
        name + QStringLiteral(" would be located on a write-protected or read-only disk (perhaps a CDROM).") + rest,
        MsgButtons::OK, MsgIcon::Warning);
}

// The list of failed files goes on a new line after the text.
void TellFailed(const QString& caption, const QString& text, const QStringList& files)
{
    platform::showMessage(caption, text + QStringLiteral("\n") + FileListText(files), MsgButtons::OK, MsgIcon::Error);
}

// The name the learner picks in the save dialog, with its extension made a
// source's when it has none; nothing when the dialog is cancelled.
std::optional<QString> AskSourceName(const QString& caption, const QStringList& filters, const QString& folder)
{
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::Save;
    request.caption = caption;
    request.folder = folder;
    request.filters = filters;
    // Save As on a rich deck passes only the rich filter, so a plain deck can only be saved as
    // plain by choosing that filter here.
    request.selectedFilter = filters.constFirst();
    request.defaultSuffix = QStringLiteral("qzu");
    // New and Save As ask about a deck that exists themselves.
    request.askToReplace = false;
    const std::optional<QString> chosen = platform::prompt().file(request);
    // An empty answer is treated the same as a cancel.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return WithSourceExtension(*chosen);
}

bool SourceOfRootExists(const QString& name)
{
    // Both extensions are tried under one root. For example, if the root is C:/d/MyDeck, the code
    // checks C:/d/MyDeck.qzs and C:/d/MyDeck.qzu, so either file counts as the root's source.
    const QString root = SourceRoot(name);
    return !winpath::resolveExisting(root + QStringLiteral(".qzs")).isEmpty()
        || !winpath::resolveExisting(root + QStringLiteral(".qzu")).isEmpty();
}

bool IsPlainName(const QString& name)
{
    // The test ignores case, so DECK.QZS is plain. Any other name, even one with no extension, is
    // treated as rich by the callers.
    return name.endsWith(QStringLiteral(".qzs"), Qt::CaseInsensitive);
}

// Points the deck's source at another file while the scope lives, for a save
// that writes the open deck there.
class SourceElsewhere {
public:
    // m_deck is declared first, so it is bound before the later initializers call std::exchange on
    // it. Reordering the fields would read the reference before it is bound. For the scope, the
    // source is also marked changed and not read-only.
    explicit SourceElsewhere(const QString& file)
        : m_deck(Deck())
        , m_source(std::exchange(m_deck.SourceFile, file))
        , m_changed(std::exchange(m_deck.SourceChanged, true))
        , m_readOnly(std::exchange(m_deck.ReadOnlyDeck, false))
    {
    }
    // All three fields are restored when the scope ends, whatever the save in that scope returned.
    ~SourceElsewhere()
    {
        m_deck.SourceFile = m_source;
        m_deck.SourceChanged = m_changed;
        m_deck.ReadOnlyDeck = m_readOnly;
    }
    // Copying is deleted, so the restore in the destructor runs only once.
    SourceElsewhere(const SourceElsewhere&) = delete;
    SourceElsewhere& operator=(const SourceElsewhere&) = delete;

private:
    TDeckSession& m_deck;
    QString m_source;
    bool m_changed;
    bool m_readOnly;
};

// A file's path as the file system spells it; the path as given when it is not there.
QString AsOnDisk(const QString& path)
{
    const QString existing = winpath::resolveExisting(path);
    return existing.isEmpty() ? path : existing;
}

} // namespace

// A setting of 1 in UseLastOpenDIR wins over UseStartDIR. The last folder is taken from the first
// used-file entry and only counts if it exists on disk. When it does not exist, myFilesFallback
// decides between MyFilesFolder and an empty result. With neither setting at 1, the result is
// empty and the folder is left to the dialog.
QString TFMain::DeckDialogFolder(bool myFilesFallback) const
{
    const TProgramSettings& settings = ProgramSettings();
    if (settings.UseLastOpenDIR == 1) {
        const QString lastFolder = winpath::resolveExisting(winpath::folderOf(Globals().UsedFiles[0]));
        return lastFolder.isEmpty() && myFilesFallback ? Globals().MyFilesFolder : lastFolder;
    }
    if (settings.UseStartDIR == 1)
        return winpath::toLocal(winpath::folderOf(settings.StartDIR));
    return {};
}

// ---- New deck ----

void TFMain::FileNewClick()
{
    // A false result means the open deck stayed open, so New does nothing.
    if (!CloseDeck())
        return;
    TDeckSession& deck = Deck();
    TDeckSetUp& s = SetUp();
    // The timing counters are reset before the dialog, so a cancelled New leaves them zeroed with
    // no deck open.
    s.TimeKeepingStart = Globals().Today;
    deck.OpenTime = platform::clock().now();
    deck.MidnightsPassed = deck.IdleSeconds = deck.IdleSecondsToday = deck.SecondsSincePair = 0;
    s.AllTimeSeconds = s.WeekStudySeconds = s.MonthStudySeconds = 0;
    s.DayStudySeconds.fill(0);

    const QString folder = DeckDialogFolder(true);
    // Each continue asks for a name again. Every return ends New with no file written.
    for (;;) {
        std::optional<QString> name
            = AskSourceName(QStringLiteral("Create New Quorvane Source File"), {RichFilter, PlainFilter}, folder);
        if (!name)
            return;
        // The format question is asked only while this warning is enabled. Yes changes the name to
        // .qzu under the same root, and No keeps the .qzs name.
        if (IsPlainName(*name) && WarningEnabled(wpNewFileType)) {
            ShowWarning(wpNewFileType, QStringLiteral("File Type Recommendation for New Files"),
                QStringLiteral(
                    "While Quorvane continues to work with the older .qzs file format, this format does not support the "
                    "new Unicode and mixed font capabilities that were added starting with v10.0. We recommend using "
                    "the newer .qzu format in order to take advantage of this increased flexibility. The dialog that "
                    "follows will ask you which format you wish to use in creating your new file. If you wish to be "
                    "able to create .qzs files without receiving this reminder, check the ")
                    + Quoted(QStringLiteral("Don't display this information again")) + QStringLiteral(" box below"));
            const MsgAnswer format = Ask(QStringLiteral("Create New-Style .QZU File?"),
                QStringLiteral("If you wish to create the new file in .qzu format, click ") + Quoted(QStringLiteral("Yes"))
                    + QStringLiteral(".") + QStringLiteral(" If you wish to create it in .qzs format, click ")
                    + Quoted(QStringLiteral("No")),
                MsgButtons::YesNoCancel);
            if (format == MsgAnswer::Cancel)
                return;
            if (format == MsgAnswer::Yes)
                *name = SourceRoot(*name) + QStringLiteral(".qzu");
        }
        // The write check comes before the existence checks. A read-only folder ends New rather
        // than asking again, and it marks the session read-only.
        if (!IsDirWritable(winpath::folderOf(*name))) {
            deck.ReadOnlyDeck = true;
            TellWriteProtected(*name, QStringLiteral(" New files cannot be written to read-only media"));
            return;
        }
        // A source of either kind under the chosen root blocks the name. For example, choosing
        // MyDeck.qzs while MyDeck.qzu exists is refused: OK asks again and Cancel ends New.
        if (SourceOfRootExists(*name)) {
            if (Ask(QStringLiteral("File Already Exists"),
                    QStringLiteral("Creating a new source file with the same name and path as an existing file (either .QZS OR "
                                   ".QZU) is not allowed"),
                    MsgButtons::OKCancel, MsgIcon::Error)
                == MsgAnswer::Cancel)
                return;
            continue;
        }
        if (!HasSourceExtension(*name)) {
            if (Ask(QStringLiteral("Invalid Source File Extension"),
                    QStringLiteral("Source files must have either a .QZS or .QZU extension"), MsgButtons::OKCancel,
                    MsgIcon::Warning)
                == MsgAnswer::Cancel)
                return;
            continue;
        }
        // Checking ends here. Writing the file and opening it are left to CreateNewDeck.
        CreateNewDeck(*name);
        return;
    }
}

// Creates the deck file and opens it as the session's new source.
void TFMain::CreateNewDeck(const QString& name)
{
    TDeckSession& deck = Deck();
    TDeckSetUp& s = SetUp();
    // The show-for-all settings and graphics left from the previous deck are cleared before the
    // new deck is written.
    s.ShowForAllQ = s.ShowForAllA = 0;
    s.AllQGraphic.clear();
    s.AllAGraphic.clear();
    // The second argument is true unless the name ends in .qzs. If writing fails, SourceFile and
    // the used-file list are left as they were.
    if (!WriteNewDeck(name, !IsPlainName(name))) {
        platform::showMessage(QStringLiteral("Save Error"),
            QStringLiteral("The new deck could not be written to ") + name + QStringLiteral(". No file has been created."),
            MsgButtons::OK, MsgIcon::Error);
        return;
    }
    deck.SourceFile = name;
    AddUsedFile(name);
    UpdateUsedFileMenu();
    // The new deck starts with a range of 1 to 3 and the entire-file range mode, with no range
    // name and no selected categories.
    s.LowRange = 1;
    s.HighRange = 3;
    s.RangeName.clear();
    deck.SelectedCategories.clear();
    s.RangeMode = rmEntireFile;
    // NewlyOpened is set before InitQZSFile reads the session, as OpenDeckFile also does.
    deck.NewlyOpened = true;
    InitQZSFile();
    // The new deck goes straight into the editor, once there is one.
    if (m_sessionOpen && EditFileInQV->isEnabled())
        EditFileInQV->trigger();
}

// ---- Save As ----

void TFMain::FileSaveAsClick()
{
    // No MyFilesFolder fallback is used here, so a missing last folder gives an empty start
    // folder.
    const QString folder = DeckDialogFolder(false);
    for (;;) {
        // The session is read again on every pass, because a pass can run dialogs.
        const TDeckSession& deck = Deck();
        const bool rich = deck.IsRichSource;
        const std::optional<QString> chosen = AskSourceName(QStringLiteral("Save Current File to New Source File"),
            rich ? QStringList{RichFilter} : QStringList{RichFilter, PlainFilter}, folder);
        // The dialog lets other work run: the deck may have closed meanwhile.
        if (!chosen || !m_sessionOpen)
            return;
        QString name = *chosen;
        // SaveAsStep judges the chosen name against the open source and its kind. Its answer
        // decides whether to ask again, refuse, ask a question, or go on.
        switch (SaveAsStep(rich, deck.SourceFile, name)) {
        // Asks again, without a message.
        case TSaveAsStep::AnotherExtension: continue;
        case TSaveAsStep::SameRootRefused:
            platform::showMessage(ApplicationTitle,
                QStringLiteral("Source files with the same root name - e.g. \"MyDeck\" cannot co-exist in the same directory.  "
                               "Either save the new file to a different directory or change the root name - e.g. to MyDeck1. "),
                MsgButtons::OK, MsgIcon::Warning);
            continue;
        // Yes keeps the .qzs name, No switches to .qzu under the same root, and Cancel ends Save
        // As.
        case TSaveAsStep::AskPlainOrRich: {
            const MsgAnswer kind = Ask(QStringLiteral("Save as Plain Text .qzs File?"),
                QStringLiteral("The current source file is a Unicode (.qzu) format file. ")
                    + QStringLiteral("The target plain text (.qzs) format file will not contain any ")
                    + QStringLiteral("of the font effects used in the main sections of the program ")
                    + QStringLiteral("and all fonts will be translated to the two ")
                    + QStringLiteral("default fonts used for the Q's and A's that are set in Options|Fonts ")
                    + QStringLiteral("& Colors.  Click ") + Quoted(QStringLiteral("Yes"))
                    + QStringLiteral(" to continue with creating the new .qzs file, ") + Quoted(QStringLiteral("No"))
                    + QStringLiteral(" to create the new file in Unicode (.qzu) format or ") + Quoted(QStringLiteral("Cancel"))
                    + QStringLiteral(" to ") + QStringLiteral("exit the File|Save As operation"),
                MsgButtons::YesNoCancel);
            if (kind == MsgAnswer::Cancel)
                return;
            if (kind == MsgAnswer::No)
                name = SourceRoot(name) + QStringLiteral(".qzu");
            break;
        }
        // Only Yes goes on, and the same-root rich name then leads SaveDeckAs to ConvertInPlace.
        case TSaveAsStep::AskReplacePlain:
            if (Ask(QStringLiteral("Replace Plain Text .qzs File With Unicode .qzu File?"),
                    QStringLiteral("Source files with the same root name - e.g. ") + Quoted(QStringLiteral("MyDeck"))
                        + QStringLiteral(" cannot ")
                        + QStringLiteral("co-exist in the same directory. If you wish to permanently convert ")
                        + QStringLiteral("the currently-open .qzs file to the new Unicode (.qzu) format ")
                        + QStringLiteral("you can continue and the existing .qzs file will be deleted and ")
                        + QStringLiteral("replaced by the new Unicode (.qzu) format file. ") + QStringLiteral("Click ")
                        + Quoted(QStringLiteral("Yes"))
                        + QStringLiteral(" to continue with deleting the existing .qzs file and replacing ")
                        + QStringLiteral("it with the new .qzu file. ") + QStringLiteral("Click ") + Quoted(QStringLiteral("No"))
                        + QStringLiteral(" or ") + Quoted(QStringLiteral("Cancel")) + QStringLiteral(" to ")
                        + QStringLiteral("exit the File|Save As operation"),
                    MsgButtons::YesNoCancel)
                != MsgAnswer::Yes)
                return;
            break;
        case TSaveAsStep::GoOn: break;
        }
        // The questions above are dialogs too, so the session is checked again before anything is
        // written.
        if (!m_sessionOpen)
            return;
        // Again goes back to the name dialog, Stop ends Save As, and GoOn saves under the name.
        switch (SaveAsTarget(name)) {
        case TTargetChoice::Again: continue;
        case TTargetChoice::Stop: return;
        case TTargetChoice::GoOn: SaveDeckAs(name); return;
        }
    }
}

// Checks that the chosen name can be written and decides what to do about a deck already under
// that root.
TFMain::TTargetChoice TFMain::SaveAsTarget(const QString& name)
{
    // The open deck keeps its own rights: the new name's folder is only checked.
    if (!IsDirWritable(winpath::folderOf(name))) {
        TellWriteProtected(name, QStringLiteral(" Files cannot be saved to read-only media"));
        return TTargetChoice::Stop;
    }
    const QString& source = Deck().SourceFile;
    // A source of either kind under the new root is the deck to replace, so
    // that no two sources of one root are left side by side.
    if (winpath::sameName(SourceRoot(source), SourceRoot(name)) || !SourceOfRootExists(name))
        return TTargetChoice::GoOn;
    // No gives Again and asks for another name. Cancel, or a deck closed while the question was
    // open, gives Stop. Yes deletes the existing set first.
    const MsgAnswer replace = Ask(QStringLiteral("Replace Existing File?"),
        QStringLiteral("The file ") + name + QStringLiteral(" already exists.  Replace the contents of")
            + QStringLiteral(" this file (and update its companion .QZD, .INT And .RTF Files) with")
            + QStringLiteral(" the current file - ") + source + QStringLiteral("??"),
        MsgButtons::YesNoCancel);
    if (replace == MsgAnswer::No)
        return TTargetChoice::Again;
    if (replace != MsgAnswer::Yes || !m_sessionOpen)
        return TTargetChoice::Stop;
    // The result lists the files that could not be deleted. An empty list means the old set is
    // gone and the save can go on.
    const QStringList left = DeleteQZSFileSet(name, false);
    if (left.isEmpty())
        return TTargetChoice::GoOn;
    TellFailed(QStringLiteral("Replace Existing File?"),
        QStringLiteral("The deck ") + name + QStringLiteral(" could not be replaced: these of its files could not be deleted."),
        left);
    return TTargetChoice::Stop;
}

// Picks one of three paths from the old and new names. With the same root and kind, nothing is
// copied: the deck is just closed and reopened under its own source. With the same root but
// another kind, the deck is converted in place. With a new root, the file set is copied.
void TFMain::SaveDeckAs(const QString& name)
{
    TDeckSession& deck = Deck();
    const QString oldSource = deck.SourceFile;
    const bool sameRoot = winpath::sameName(SourceRoot(oldSource), SourceRoot(name));
    const bool toRich = !IsPlainName(name);
    if (sameRoot && toRich == deck.IsRichSource) {
        if (CloseDeck())
            ReopenDeck(oldSource);
        return;
    }
    if (sameRoot) {
        ConvertInPlace(name);
        return;
    }
    // These values are read before CloseDeck ends the session, so the copies use the deck as it
    // was open.
    const QString dataFile = deck.DataFile;
    const int pairCount = deck.PairCount;
    const bool converting = toRich != deck.IsRichSource;
    // The close that follows brings the statistics up to date for the copies.
    if (converting) {
        // When the kind changes, the new source is written in the new format before the close.
        // Because of that, the source is not among the copies below.
        if (!SaveSourceAs(name, toRich))
            return;
        // The edits went into the new deck; the old one stays as it was saved.
        if (!toRich)
            deck.DeckChanged = false;
    }
    // If the close is refused, the converted source just written is deleted, so no partial deck is
    // left under the new name.
    if (!CloseDeck()) {
        if (converting)
            DeleteQZSFileSet(name, false);
        return;
    }
    std::vector<TFileCopy> copies;
    if (!converting)
        copies.push_back({oldSource, name});
    // The question is asked only when StudentFiles finds any. The && skips the question otherwise,
    // and the student files are then not copied.
    const bool students = !StudentFiles(oldSource).isEmpty()
        && Ask(QStringLiteral("Copy Multi-user .QZD Files?"),
               QStringLiteral("The source file ") + oldSource
                   + QStringLiteral(" has companion multi-user .QZD files containing statistics for these")
                   + QStringLiteral(" users. Do you want to copy these files over to the newly-named file set?"),
               MsgButtons::YesNo)
            == MsgAnswer::Yes;
    // The companion copies go after the source copy. CopyFileSet returns the files it could not
    // write.
    for (TFileCopy& copy : DeckFileSetCopies(oldSource, dataFile, name, pairCount, students))
        copies.push_back(std::move(copy));
    const QStringList failed = CopyFileSet(copies);
    if (!failed.isEmpty()) {
        // No half-made deck is left under the new name.
        DeleteQZSFileSet(name, false);
        TellFailed(QStringLiteral("Save As Failed"),
            oldSource + QStringLiteral(" could not be saved as ") + name
                + QStringLiteral(": these files could not be written. Nothing has been saved under the new name, and ")
                + oldSource + QStringLiteral(" is as it was."),
            failed);
        // On failure the old deck is opened again. On success only the new name is added to the
        // used-file list and opened.
        ReopenDeck(oldSource);
        return;
    }
    AddUsedFile(name);
    UpdateUsedFileMenu();
    ReopenDeck(name);
}

// The set-up is written before the conversion. The deck is reopened only if the rich file replaced
// the plain one and the close then went through. If the replacement failed, the plain deck stays
// open as it was.
void TFMain::ConvertInPlace(const QString& name)
{
    WriteSetUp(false, false);
    if (ReplacePlainWithRich(name) && CloseDeck())
        ReopenDeck(name);
}

// Writes the open deck as a rich file, deletes the plain source, and moves the session, the
// used-file list and the outline over to the new name.
bool TFMain::ReplacePlainWithRich(const QString& name)
{
    TDeckSession& deck = Deck();
    const QString oldSource = deck.SourceFile;
    {
        // The inner block makes the destructor put the plain name back before anything below runs,
        // including on the early return.
        const SourceElsewhere target(name);
        if (!SaveQZSFile(true))
            return false;
    }
    // The plain source goes only once the rich one is written; should it
    // refuse to go, the rich one goes instead, so that one source of the root is left.
    if (!RemoveDeckFile(oldSource)) {
        RemoveDeckFile(name);
        platform::showMessage(QStringLiteral("Save As Failed"),
            oldSource + QStringLiteral(" could not be converted: it could not be deleted. The deck stays as it was."),
            MsgButtons::OK, MsgIcon::Error);
        return false;
    }
    // From here on, every record names the rich file. The used-file list drops the old name and
    // gains the new one, and the outline is renamed to match.
    RemoveUsedFile(oldSource);
    deck.SourceFile = name;
    deck.IsRichSource = true;
    deck.DeckChanged = false;
    AddUsedFile(name);
    UpdateUsedFileMenu();
    NameOpenDeck();
    RenameOutlineDeck(oldSource, name);
    return true;
}

// Returns 1 for Yes (keep .qzs), 2 for No (save as .qzu), and 3 for Cancel or any other answer.
int TFMain::CheckSaveAsQZS()
{
    const MsgAnswer answer = Ask(ApplicationTitle,
        QStringLiteral("This file was in .QZS format (old source format) when it was opened.  If it is  saved using this format "
                       "any mixed font, font styles and Unicode characters used in this editing session will be lost.  Click ")
            + Quoted(QStringLiteral("Yes")) + QStringLiteral(" to save the edits in .QZS format, ") + Quoted(QStringLiteral("No"))
            + QStringLiteral(" to save the edits in .QZU Format (new Unicode source format) or ")
            + Quoted(QStringLiteral("Cancel")) + QStringLiteral(" to return to the currently-open file"),
        MsgButtons::YesNoCancel, MsgIcon::Warning);
    return answer == MsgAnswer::Yes ? 1 : answer == MsgAnswer::No ? 2 : 3;
}

// Sets NewlyOpened before InitQZSFile reads the session, as OpenDeckFile does.
void TFMain::ReopenDeck(const QString& source)
{
    Deck().SourceFile = source;
    Deck().NewlyOpened = true;
    InitQZSFile();
}

// ---- Backup and deletion ----

void TFMain::MrwBackupCurrentFileClick()
{
    // Everything the copies need is read before CloseDeck ends the session.
    const TDeckSession& deck = Deck();
    const QString source = deck.SourceFile;
    const QString root = CompanionBase(source);
    const QString data = deck.DataFile;
    const int pairCount = deck.PairCount;
    const bool rich = deck.IsRichSource;
    if (!CloseDeck())
        return;
    // The data file is resolved so that the copy reads the file as the disk spells it.
    const QString dataFile = winpath::resolveExisting(data);
    // The backup name is CompanionBase's root with BAK appended. For example, a root of
    // C:/d/MYDECK gives C:/d/MYDECKBAK.QZU for a rich deck.
    const QString backup = root + (rich ? QStringLiteral("BAK.QZU") : QStringLiteral("BAK.QZS"));
    std::vector<TFileCopy> copies{{source, backup}};
    // Passing true always includes the student files, with no question asked, unlike Save As.
    for (TFileCopy& copy : DeckFileSetCopies(source, dataFile, backup, pairCount, true))
        copies.push_back(std::move(copy));
    const QStringList failed = CopyFileSet(copies);
    // The backup set is named from the upper-cased root; the message names
    // both files as the disk spells them.
    if (failed.isEmpty())
        platform::showMessage(ApplicationTitle,
            QStringLiteral("Source file ") + AsOnDisk(source) + QStringLiteral(" and all associated files have ")
                + QStringLiteral("been successfully backed up under the name ") + AsOnDisk(backup));
    else
        TellFailed(QStringLiteral("Backup Failed"),
            QStringLiteral("Source file ") + source
                + QStringLiteral(" could not be backed up completely: these backup files could not be written. The deck "
                                 "itself is as it was."),
            failed);
    // The deck is reopened whether the backup succeeded or failed.
    ReopenDeck(source);
}

void TFMain::MrwDeleteCurrentFileClick()
{
    const QString source = Deck().SourceFile;
    // The session is checked again after the question, because the dialog lets the deck close. A
    // refused close also ends the command.
    if (Ask(ApplicationTitle,
            QStringLiteral("This operation will delete the source file ") + source
                + QStringLiteral(" , its .QZD file and any multi-user .QZD files associated with this source file.  It will also "
                                 "delete any .RTF files, direct-recorded .WAV files and .INT files")
                // Every kind the delete removes is named, not only those the
                // learner would think of.
                + QStringLiteral(
                    ", pasted .JPG pictures, .MP3 sound files, the introduction's .WAV sound file and the notes file")
                + QStringLiteral(" associated with it AND ANY BACKUPS MADE BY QUORVANE. ARE YOU SURE??"),
            MsgButtons::YesNo)
            != MsgAnswer::Yes
        || !m_sessionOpen || !CloseDeck())
        return;
    QStringList left = DeleteQZSFileSet(source, false);
    // The backups and the used-file entry are removed only once the source itself is gone, so a
    // delete that fails at the source keeps the backup set.
    const bool sourceGone = winpath::resolveExisting(source).isEmpty();
    if (sourceGone)
        left += DeleteQZSFileSet(
            CompanionBase(source) + (IsPlainName(source) ? QStringLiteral("BAK.qzs") : QStringLiteral("BAK.qzu")), false);
    if (sourceGone) {
        RemoveUsedFile(source);
        UpdateUsedFileMenu();
    }
    // The message tells apart a source that is gone with leftovers from a source that could not be
    // deleted at all.
    if (left.isEmpty())
        platform::showMessage(ApplicationTitle,
            QStringLiteral("Source file ") + source + QStringLiteral(" and all associated files have ")
                + QStringLiteral("been successfully deleted"));
    else
        TellFailed(QStringLiteral("Delete Failed"),
            QStringLiteral("Source file ") + source
                + (sourceGone ? QStringLiteral(" was deleted, but these of its files could not be:")
                              : QStringLiteral(" could not be deleted; nothing of it has been deleted:")),
            left);
}

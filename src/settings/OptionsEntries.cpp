/*
 * Carries the options dialog's entries between the stored settings (set-up, session and program,
 * mostly ints where 1 means on) and a flat set of bools and values. EntriesFromSettings reads the
 * settings into entries; RememberOptions is taken when the dialog opens, and TakeOptions compares
 * against it to raise the deck's change flags while writing the entries back in the numbered order
 * below. TakeOptions returns true only when a raised pair size limit was confirmed and the deck
 * must be reopened. The two TimerControls functions give the enabled and checked states of the
 * timer and pop-up controls, at show and after a mode is picked.
 */
#include "settings/OptionsEntries.h"

#include "deck/CheersAndJeers.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/MultipleChoice.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramSettings.h"
#include "platform/Prompt.h"

namespace {

// Stored switches are kept as 1 for on and 0 for off.
int Bit(bool on)
{
    return on ? 1 : 0;
}

// The pair size limit: the 2000-character limit is taken as it is; raising it
// is confirmed first. True when the deck must be opened again.
bool TakePairSizeLimit(bool standard, int remembered)
{
    TDeckSetUp& s = SetUp();
    // The 2000-character limit is set without a prompt.
    if (standard) {
        s.TwoKLimit = 1;
        return false;
    }
    s.TwoKLimit = 0;
    // A remembered 0 means the 4095 limit was already in force, so there is no prompt and no
    // reopen.
    if (remembered == 0)
        return false;
    const bool raise = platform::showMessage(QStringLiteral("Confirm"),
                           QStringLiteral("You are changing the Pair character limit from 2000 to 4095 characters for EACH HALF "
                                          "of the Pair. Source files created or edited with this setting cannot be read by "
                                          "versions of Quorvane older than v6.0. Are you sure you want to use the 4095 "
                                          "character limit?"),
                           platform::MsgButtons::YesNo, platform::MsgIcon::Question)
        == platform::MsgAnswer::Yes;
    // Declining the prompt puts the 2000 limit back and says so.
    if (!raise) {
        s.TwoKLimit = 1;
        platform::showMessage(ApplicationTitle, QStringLiteral("The Pair character limit will remain at 2000 characters."));
        return false;
    }
    platform::showMessage(ApplicationTitle,
        QStringLiteral("The Q or A character limit has been increased to 4095 characters per Q or A.  The file will now be "
                       "closed and reopened with this setting."));
    // This is the only path that returns true.
    return true;
}

void TakeStudyMode(int mode, int remembered)
{
    TDeckSetUp& s = SetUp();
    TDeckSession& deck = Deck();
    // Mode 0 is what EntriesFromSettings shows for a mode outside its range, so the stored mode
    // and everything tied to it stay as they are.
    if (mode == 0)
        return;
    if (mode == qmBrowse) {
        // The previous mode and current pair are stored only when browse mode is entered from
        // another mode, so choosing browse again does not overwrite them with browse itself.
        if (s.QAMode != qmBrowse) {
            s.PriorityFromBrowse = s.QAMode;
            s.EnterBrowseQNumber = deck.CurrentPairNo;
        }
        s.Unscored = true;
    }
    // Leaving browse mode keeps Unscored, so that the question window's answer
    // command still returns to the pair at which browse mode was entered.
    s.QAMode = mode;
    // The question timer interval is 10 in fast timed mode and 1000 in every other mode.
    s.QuestionTimerInterval = mode == qmFastTimed ? 10 : 1000;
    // Choosing the mode that was in force when the dialog opened raises no flag.
    if (mode != remembered)
        deck.QAModeChanged = true;
}

// The picture and media folders keep "1" for none, which the box shows empty.
const QString NoFolder = QStringLiteral("1");

// For example, a stored "1" shows as an empty box, and any other folder shows as stored.
QString NoFolderShownEmpty(const QString& folder)
{
    return folder == NoFolder ? QString() : folder;
}

// This is the reverse of NoFolderShownEmpty: an emptied box is stored as "1".
QString EmptyKeptAsNoFolder(const QString& folder)
{
    return folder.isEmpty() ? NoFolder : folder;
}

} // namespace

QString FolderSetting(const QString& typed)
{
    // A backslash is added unless the text is empty or already ends in a separator. For example,
    // "C:\Pics" becomes "C:\Pics\", while "C:/Pics/" and "" stay as they are.
    if (typed.isEmpty() || typed.endsWith(u'\\') || typed.endsWith(u'/'))
        return typed;
    return typed + u'\\';
}

TOptionsEntries EntriesFromSettings()
{
    const TDeckSetUp& s = SetUp();
    const TDeckSession& deck = Deck();
    const TProgramSettings& program = ProgramSettings();
    TOptionsEntries e;
    e.AllowColorCoding = program.AllowColorCoding == 1;
    e.AnswerFontForStrings = s.AnswerFontForStrings;

    e.UseLastOpenDIR = program.UseLastOpenDIR == 1;
    // The last-open folder wins. The start folder shows as chosen only when the last-open folder
    // is off.
    e.UseStartDIR = !e.UseLastOpenDIR && program.UseStartDIR == 1;
    e.StartDIR = program.StartDIR;
    e.UseGraphicsDIR = s.UseGraphicsDIR == 1;
    e.GraphicsDIR = NoFolderShownEmpty(s.GraphicsDIR);
    e.UseSoundDIR = s.UseSoundDIR == 1;
    e.SoundDIR = NoFolderShownEmpty(s.SoundDIR);
    e.UseCJDIR = s.UseCJDIR == 1;
    // The cheers-and-jeers folder shows as stored, without the "1"-as-empty mapping.
    e.CJDIR = s.CJDIR;
    e.TextEditor = program.TextEditor;
    e.GraphicsEditor = program.GraphicsEditor;

    e.CheckCase = s.CheckCase == 1;
    e.ConfirmDelete = s.ConfirmDelete == 1;
    e.ClearFIB = s.ClearFIB == 1;
    e.RandomizeMC = s.RandomizeMC == 1;
    e.ContinueOnCorrect = s.ContinueOnCorrect == 1;
    e.CheckOrder = s.CheckOrder == 1;
    e.AllowMulti = program.AllowMulti == 1;
    e.StoreLocal = program.StoreLocal == 1;
    e.EnableC = s.EnableC == 1;
    e.CRate = s.CRate;
    e.EnableJ = s.EnableJ == 1;
    e.JRate = s.JRate;
    e.EnableAudioVideo = s.EnableAudioVideo == 1;
    e.AutoPlayAudio = s.AutoPlayAudio == 1;
    e.EnableRTFLinks = s.EnableRTFLinks == 1;
    e.FlashCI = s.FlashCI == 1;

    // A range mode the dialog does not know shows as the pair range.
    e.RangeMode = s.RangeMode == rmCategories || s.RangeMode == rmEntireFile || s.RangeMode == rmLeitnerBoxes ? s.RangeMode
                                                                                                              : int(rmPairRange);
    e.LowRange = s.LowRange;
    e.HighRange = s.HighRange;
    e.LowLeitner = s.LowLeitner;
    e.HighLeitner = s.HighLeitner;
    e.OnePass = s.OnePass == 1;
    e.Numerical = s.Numerical == 1;
    e.Reverse = s.Reverse == 1;
    e.StandardPairs = s.TwoKLimit == 1;
    e.GoToMode = s.GoToMode == 1;

    // A mode outside qmEqual..qmFastTimed shows as 0, which TakeStudyMode leaves unchanged.
    e.QAMode = s.QAMode >= qmEqual && s.QAMode <= qmFastTimed ? s.QAMode : 0;
    // The answer-first box is checked for either fixed or random answer-first; AnsFirstAtRandom
    // tells which one.
    e.AnsFirst = s.AnsFirst == 1 || s.RandAnsFirst == 1;
    e.AnsFirstAtRandom = s.RandAnsFirst == 1;
    e.UseTimer = s.UseTimer == 1;
    e.NumSeconds = s.NumSeconds;
    e.ShowCountdown = s.ShowCountdown == 1;
    e.Resume = s.Resume == 1;
    e.IncludeDisabled = s.IncludeDisabled == 1;
    e.MultiUser = program.MultiUser == 1;
    e.PseudoMC = deck.AutoMCActive == 1;
    e.PseudoFIB = deck.AutoFIBActive == 1;
    e.FIBAsStandard = deck.FIBAsStandardActive == 1;
    e.EnableSkip = s.EnableSkip == 1;
    e.UsePopup = s.UsePopup == 1;
    e.PopupInterval = s.PopupInterval;
    e.PopupForPairs = s.AutoSnooze == 1;
    e.PopupPairs = s.PopupPairs;
    e.RandomizePopup = s.RandomizePopup == 1;

    e.EnableHints = s.EnableHints == 1;
    e.EnableComments = s.EnableComments == 1;
    e.EnableTips = s.EnableTips == 1;
    e.EnableGraphics = s.EnableGraphics == 1;
    e.NoComment = s.NoComment == 1;
    e.ShowForAllQ = s.ShowForAllQ == 1;
    e.AllQGraphic = s.AllQGraphic;
    e.ShowForAllA = s.ShowForAllA == 1;
    e.AllAGraphic = s.AllAGraphic;
    e.AutoPilot = s.AutoPilot == 1;
    e.AutoQTime = s.AutoQTime;
    e.AutoATime = s.AutoATime;
    e.Center = s.Center == 1;
    e.CenterV = s.CenterV == 1;
    e.NoScale = s.NoScale == 1;
    e.SyncWin = s.SyncWin == 1;
    e.QOnly = s.QOnly == 1;
    e.KeepQOpen = s.KeepQOpen == 1;
    e.DefaultBiDirQ = s.DefaultBiDirQ == 1;
    e.DefaultBiDirA = s.DefaultBiDirA == 1;
    e.ScaleFIB = s.ScaleFIB == 1;
    return e;
}

TOptionsRemembered RememberOptions()
{
    const TDeckSetUp& s = SetUp();
    // These are the settings whose change TakeOptions must detect. It must be called before
    // TakeOptions writes anything.
    return {s.QAMode, s.RangeMode, s.OnePass, s.TwoKLimit, s.Numerical, s.Reverse, s.EnableC, s.EnableJ};
}

bool TakeOptions(const TOptionsEntries& e, const TOptionsRemembered& remembered)
{
    TDeckSetUp& s = SetUp();
    TDeckSession& deck = Deck();
    TProgramSettings& program = ProgramSettings();

    // 1. Colours and fonts.
    program.AllowColorCoding = Bit(e.AllowColorCoding);
    s.AnswerFontForStrings = e.AnswerFontForStrings;

    // 2. Folders and editors.
    if (e.UseLastOpenDIR || e.UseStartDIR) {
        program.UseLastOpenDIR = Bit(e.UseLastOpenDIR);
        program.UseStartDIR = Bit(!e.UseLastOpenDIR);
    }
    program.StartDIR = FolderSetting(e.StartDIR);
    // The separator is added first, then an empty result is stored as "1".
    s.GraphicsDIR = EmptyKeptAsNoFolder(FolderSetting(e.GraphicsDIR));
    s.SoundDIR = EmptyKeptAsNoFolder(FolderSetting(e.SoundDIR));
    s.CJDIR = FolderSetting(e.CJDIR);
    s.UseGraphicsDIR = Bit(e.UseGraphicsDIR);
    s.UseSoundDIR = Bit(e.UseSoundDIR);
    s.UseCJDIR = Bit(e.UseCJDIR);
    program.TextEditor = e.TextEditor;
    program.GraphicsEditor = e.GraphicsEditor;

    // 3. The study mode.
    TakeStudyMode(e.QAMode, remembered.QAMode);

    // 4. Settings common to the modes.
    s.AnsFirst = Bit(e.AnsFirst && !e.AnsFirstAtRandom);
    // AnsFirst and RandAnsFirst are never both 1. For example, with both boxes on, AnsFirst is 0
    // and RandAnsFirst is 1.
    s.RandAnsFirst = Bit(e.AnsFirst && e.AnsFirstAtRandom);
    s.IncludeDisabled = Bit(e.IncludeDisabled);
    deck.FIBAsStandardActive = Bit(e.FIBAsStandard);
    deck.AutoMCActive = Bit(e.PseudoMC);
    // The pool is built at once only while a deck is open.
    if (deck.AutoMCActive == 1 && deck.DeckOpen)
        BuildAutoMCPool();
    deck.AutoFIBActive = Bit(e.PseudoFIB);
    program.MultiUser = Bit(e.MultiUser);
    program.StoreLocal = Bit(e.StoreLocal);
    s.UseTimer = Bit(e.UseTimer);
    s.UsePopup = Bit(e.UsePopup);
    s.ShowCountdown = Bit(e.ShowCountdown);
    s.EnableSkip = Bit(e.EnableSkip);
    s.Resume = Bit(e.Resume);
    s.AutoSnooze = Bit(e.PopupForPairs);
    s.RandomizePopup = Bit(e.RandomizePopup);

    // 5. Numbers.
    s.NumSeconds = e.NumSeconds;
    s.PopupInterval = e.PopupInterval;
    s.PopupPairs = e.PopupPairs;
    s.LowRange = e.LowRange;
    s.HighRange = e.HighRange;
    s.LowLeitner = e.LowLeitner;
    s.HighLeitner = e.HighLeitner;

    // 6. One pass.
    s.OnePass = Bit(e.OnePass);
    // The flag is raised only when one pass is switched on, not off.
    if (e.OnePass && remembered.OnePass != 1)
        deck.OnePassSwitchedOn = true;

    // 7. The pair size limit.
    const bool reopen = TakePairSizeLimit(e.StandardPairs, remembered.TwoKLimit);

    // 8. Order and direction.
    s.Numerical = Bit(e.Numerical);
    // Each direction raises its own flag. For example, remembered 1 with Numerical now off raises
    // OrderSetToRandom; an unchanged order raises neither.
    if (e.Numerical && remembered.Numerical != 1)
        deck.OrderSetToNumerical = true;
    if (!e.Numerical && remembered.Numerical != 0)
        deck.OrderSetToRandom = true;
    s.Reverse = Bit(e.Reverse);
    // Reverse is compared in both directions, so any change raises the flag.
    if (s.Reverse != remembered.Reverse)
        deck.DirectionChanged = true;
    s.GoToMode = Bit(e.GoToMode);

    // 9. The range. A change to categories asks for no new pass: the pools
    // follow the new categories at the next pick.
    s.RangeMode = e.RangeMode == rmCategories || e.RangeMode == rmEntireFile || e.RangeMode == rmLeitnerBoxes ? e.RangeMode
                                                                                                              : int(rmPairRange);
    // For example, going from categories to the entire file raises the flag, while going from the
    // pair range to categories does not.
    if (s.RangeMode != rmCategories && s.RangeMode != remembered.RangeMode)
        deck.RangeModeChanged = true;

    // 10. Display and checking.
    s.ScaleFIB = Bit(e.ScaleFIB);
    s.Center = Bit(e.Center);
    // Only paragraph style 0 of the question sheet is realigned, and only when the sheet has
    // paragraph styles.
    if (!DeckDocuments().RVStyleQ->ParaStyles.empty())
        DeckDocuments().RVStyleQ->ParaStyles[0].Alignment = e.Center ? rvf::rvaCenter : rvf::rvaLeft;
    s.CenterV = Bit(e.CenterV);
    s.DefaultBiDirQ = Bit(e.DefaultBiDirQ);
    s.DefaultBiDirA = Bit(e.DefaultBiDirA);
    s.CheckCase = Bit(e.CheckCase);
    s.CheckOrder = Bit(e.CheckOrder);
    s.QOnly = Bit(e.QOnly);
    s.NoScale = Bit(e.NoScale);
    s.ConfirmDelete = Bit(e.ConfirmDelete);
    program.AllowMulti = Bit(e.AllowMulti);
    s.ClearFIB = Bit(e.ClearFIB);
    s.RandomizeMC = Bit(e.RandomizeMC);
    s.ContinueOnCorrect = Bit(e.ContinueOnCorrect);

    // 11. Windows: pop-up mode always places both windows alike and never
    // keeps the question open.
    s.SyncWin = Bit(e.SyncWin || s.UsePopup == 1);
    s.KeepQOpen = Bit(e.KeepQOpen && s.UsePopup == 0);

    // 12. What the study windows show.
    s.EnableHints = Bit(e.EnableHints);
    s.EnableComments = Bit(e.EnableComments);
    s.EnableTips = Bit(e.EnableTips);
    s.EnableGraphics = Bit(e.EnableGraphics);
    s.NoComment = Bit(e.NoComment);
    s.ShowForAllQ = Bit(e.ShowForAllQ);
    s.AllQGraphic = e.AllQGraphic;
    s.ShowForAllA = Bit(e.ShowForAllA);
    s.AllAGraphic = e.AllAGraphic;

    // 13. Cheers and jeers, made again when one of them was just switched on.
    s.EnableC = Bit(e.EnableC);
    s.CRate = e.CRate;
    s.EnableJ = Bit(e.EnableJ);
    s.JRate = e.JRate;
    // A rebuild happens only on a switch from off to on. A changed rate alone, or switching one
    // off, rebuilds nothing.
    if ((s.EnableC == 1 && remembered.EnableC != 1) || (s.EnableJ == 1 && remembered.EnableJ != 1)) {
        FreeCheersAndJeers();
        CreateCheersAndJeers();
    }

    // 14. Sound, pictures and the autopilot.
    s.FlashCI = Bit(e.FlashCI);
    s.EnableAudioVideo = Bit(e.EnableAudioVideo);
    s.EnableRTFLinks = Bit(e.EnableRTFLinks);
    s.AutoPlayAudio = Bit(e.AutoPlayAudio);
    s.AutoPilot = Bit(e.AutoPilot);
    s.AutoQTime = e.AutoQTime;
    s.AutoATime = e.AutoATime;
    return reopen;
}

TTimerControls TimerControlsAtShow(int qaMode, int useTimer, int usePopup)
{
    TTimerControls c;
    // Only modes below qmBrowse have a timer. From browse on, the timer fields keep their
    // TTimerControls defaults.
    if (qaMode < qmBrowse) {
        c.TimerEnabled = true;
        c.TimerChecked = useTimer == 1;
        c.SecondsEnabled = useTimer == 1;
        // With the timer on, pop-up mode shows unchecked.
        c.PopupChecked = useTimer != 1 && usePopup == 1;
    }
    // The pop-up group waits for a study mode to be chosen.
    c.PopupEnabled = false;
    c.PopupGroupEnabled = false;
    return c;
}

// This applies once a mode is picked: the timer follows the box's current check, and the pop-up
// group is enabled only when pop-ups are stored as on.
TTimerControls TimerControlsForMode(int qaMode, bool timerChecked, int usePopup)
{
    TTimerControls c;
    if (qaMode >= qmBrowse)
        return c;
    c.TimerEnabled = true;
    c.TimerChecked = timerChecked;
    c.SecondsEnabled = timerChecked;
    c.PopupEnabled = true;
    c.PopupChecked = usePopup == 1;
    c.PopupGroupEnabled = usePopup == 1;
    return c;
}

#include "shell/MainBlock.h"

#include "deck/FileUtils.h"
#include "editor/TFCopyPair.h"
#include "editor/TFEditorBin0.h"
#include "editor/TFGlossary.h"
#include "outline/TFSubject.h"
#include "platform/Prompt.h"
#include "platform/gui/LocalInstance.h"
#include "platform/gui/QtProgress.h"
#include "platform/gui/QtPrompt.h"
#include "printing/TFPrintPreview.h"
#include "settings/SettingsDialogs.h"
#include "settings/TFSorter.h"
#include "shell/Accelerators.h"
#include "shell/CrashReport.h"
#include "shell/ProgramLook.h"
#include "shell/SingleInstance.h"
#include "shell/StartupFolders.h"
#include "shell/TFAbout.h"
#include "shell/TFBmpview.h"
#include "shell/TFGetPass.h"
#include "shell/TFIntro.h"
#include "shell/TFMain.h"
#include "shell/TFPVChar.h"
#include "shell/TFProperties.h"
#include "shell/TFStats.h"
#include "shell/TFTestID.h"
#include "shell/TFTips.h"
#include "shell/TFWarningDlg.h"
#include "shell/TFZoom.h"
#include "shell/TFZoomRTF.h"
#include "study/TFActualAnswer.h"
#include "study/TFAnswer.h"
#include "study/TFMyAnswer.h"
#include "study/TFQuestion.h"
#include "study/TFTimPromo.h"
#include "study/TFWarn2Min.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>

namespace {

constexpr int StartTurnWaitMs = 10000;

// What a copy that is still starting tells a later one: it studies nothing
// yet, its dialog (if any) comes forward, and it cannot close yet.
QByteArray AnswerWhileStarting(const QByteArray& request)
{
    if (request == instance::Status)
        return instance::Idle;
    if (request == instance::Activate) {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->raise();
            dialog->activateWindow();
        }
        return instance::Done;
    }
    return instance::Refused;
}

} // namespace

std::unique_ptr<TFMain> StartProgram(
    const QStringList& arguments, TOtherCopyLink& link, const std::function<void(TFMain*)>& created)
{
    InstallProgramStyle();
    InstallImmediateAccelerators();
    const QString appData = ProgramDataFolderPath();
    ForceDirs(appData);
    if (!SingleInstanceCheck(arguments, SettingsFilePath(appData), link))
        return nullptr;
    // The tips show while the main window is being created.
    if (auto* qtPrompt = dynamic_cast<platform::QtPrompt*>(&platform::prompt()))
        RegisterTipsDialog(*qtPrompt);
    auto main = std::make_unique<TFMain>(arguments);
    if (created)
        created(main.get());
    if (!main->GoOn())
        return nullptr;
    main->ShowMain();
    CreateLongLivedWindows(*main, arguments);
    return main;
}

void CreateLongLivedWindows(TFMain& main, const QStringList& arguments)
{
    // The long-lived windows in their fixed order: rvActionsResource,
    // FWarningDlg, FQuestion, FAnswer, FGlossary, FZoom, FTimPromo, FBmpview,
    // FStats, FFind, FWarn2Min, FActualAnswer, FZoomRTF, FPrintPreview, FPVChar,
    // FMyAnswer. Each of the others joins at its place once it exists.
    // Real dialogs are shown only when the prompt in use shows real dialogs.
    auto* qtPrompt = dynamic_cast<platform::QtPrompt*>(&platform::prompt());
    if (qtPrompt) {
        // The windows created for one showing, the introduction first: it may
        // show while the decks named on the command line open.
        RegisterIntroDialog(*qtPrompt, &main);
        RegisterPairStatisticsDialog(*qtPrompt, &main);
        RegisterSettingsDialogs(*qtPrompt, &main);
        RegisterSubjectDialogs(*qtPrompt, &main);
        RegisterAboutDialogs(*qtPrompt, &main, [&main] { main.HelpVisitWebSite->trigger(); });
    }
    main.FWarningDlg = new TFWarningDlg(&main);
    if (qtPrompt)
        RegisterWarningDialog(*qtPrompt, *main.FWarningDlg);
    main.FQuestion = new TFQuestion(&main);
    main.FAnswer = new TFAnswer(&main);
    main.FGlossary = new TFGlossary(&main);
    if (qtPrompt)
        RegisterGlossaryDialog(*qtPrompt, *main.FGlossary);
    main.FQuestion->GlossaryEntry = [&main](int set, int entry) { return main.FGlossary->Glossary().Entry(set, entry); };
    main.FQuestion->LoadNewGlossarySet = [&main](int set) { main.FGlossary->LoadNewGlossarySet(set); };
    main.FZoom = new TFZoom(&main);
    if (qtPrompt)
        RegisterZoomDialog(*qtPrompt, *main.FZoom);
    main.FTimPromo = new TFTimPromo(&main);
    if (qtPrompt) {
        RegisterTimPromoDialog(*qtPrompt, *main.FTimPromo);
        // Made for each use, so they can be asked for from here on.
        RegisterTestIDDialog(*qtPrompt, &main);
        RegisterGetPassDialog(*qtPrompt, &main);
        RegisterEditorBin0Dialog(*qtPrompt, main);
        RegisterCopyPairDialog(*qtPrompt, main);
        RegisterSorterDialog(*qtPrompt, &main);
        // Archives of many items show their unpacking; the main window owns it.
        new platform::QtProgress(&main);
    }
    main.FBmpview = new TFBmpview(&main);
    // At the picture viewer's creation the decks named on the command line
    // open, relying on none of the windows after it.
    main.OpenCommandLineDecks(arguments);
    main.FStats = new TFStats(&main);
    if (qtPrompt)
        RegisterStatsDialog(*qtPrompt, *main.FStats);
    main.CreateFindWindow();
    main.FWarn2Min = new TFWarn2Min(&main);
    main.FActualAnswer = new TFActualAnswer(&main);
    if (qtPrompt)
        RegisterActualAnswerDialog(*qtPrompt, *main.FActualAnswer);
    main.FZoomRTF = new TFZoomRTF(&main);
    if (qtPrompt)
        RegisterZoomRTFDialog(*qtPrompt, *main.FZoomRTF);
    main.FPrintPreview = new TFPrintPreview(&main);
    main.FPVChar = new TFPVChar(&main);
    main.FGlossary->CharacterInserter = main.FPVChar;
    main.FMyAnswer = new TFMyAnswer(&main);
    if (qtPrompt)
        RegisterMyAnswerDialog(*qtPrompt, *main.FMyAnswer);
}

int RunProgram(const QStringList& arguments)
{
    InstallCrashReport();
    const QString folder = platform::instanceFolder(ProgramDataFolderPath());
    const QString own = QDir(folder).filePath(QString::number(QCoreApplication::applicationPid()));
    // This copy answers the others from its first moment on, before anything
    // can wait for its user; once its main window exists, that window answers.
    TFMain* answering = nullptr;
    platform::InstanceServer server([&answering](const QByteArray& request) {
        return answering ? answering->AnswerOtherCopy(request) : AnswerWhileStarting(request);
    });
    TSocketLink link(folder, own);
    {
        // Copies starting at the same moment take turns, so that each finds the ones before it.
        QLockFile turn(QDir(folder).filePath(QStringLiteral("start.lock")));
        turn.tryLock(StartTurnWaitMs);
        server.listen(own);
        link.FindCopies();
    }
    const std::unique_ptr<TFMain> main = StartProgram(arguments, link, [&answering](TFMain* created) { answering = created; });
    if (!main) {
        answering = nullptr;
        return 0;
    }
    // A later copy asked this one to make way: it has closed and now ends.
    QObject::connect(&server, &platform::InstanceServer::answered, &server, [](const QByteArray&, const QByteArray& reply) {
        if (reply == instance::Closed)
            QCoreApplication::exit(0);
    });
    const int result = QApplication::exec();
    answering = nullptr;
    return result;
}

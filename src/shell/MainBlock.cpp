#include "shell/MainBlock.h"

#include "deck/FileUtils.h"
#include "platform/Prompt.h"
#include "platform/gui/LocalInstance.h"
#include "platform/gui/QtPrompt.h"
#include "shell/SingleInstance.h"
#include "shell/StartupFolders.h"
#include "shell/TFActualAnswer.h"
#include "shell/TFAnswer.h"
#include "shell/TFGetPass.h"
#include "shell/TFMain.h"
#include "shell/TFMyAnswer.h"
#include "shell/TFQuestion.h"
#include "shell/TFTestID.h"
#include "shell/TFTimPromo.h"
#include "shell/TFWarn2Min.h"
#include "shell/TFWarningDlg.h"

#include <QApplication>

namespace {

class SocketLink final : public TOtherCopyLink {
public:
    explicit SocketLink(QString name)
        : m_name(std::move(name))
    {
    }
    std::optional<QByteArray> ask(const QByteArray& request, int waitMs) override
    {
        return platform::askInstance(m_name, request, waitMs);
    }

private:
    QString m_name;
};

} // namespace

std::unique_ptr<TFMain> StartProgram(const QStringList& arguments, TOtherCopyLink& link)
{
    const QString appData = ProgramDataFolderPath();
    ForceDirs(appData);
    if (!SingleInstanceCheck(arguments, SettingsFilePath(appData), link))
        return nullptr;
    auto main = std::make_unique<TFMain>(arguments);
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
    main.FWarningDlg = new TFWarningDlg(&main);
    if (qtPrompt)
        RegisterWarningDialog(*qtPrompt, *main.FWarningDlg);
    main.FQuestion = new TFQuestion(&main);
    main.FAnswer = new TFAnswer(&main);
    main.FTimPromo = new TFTimPromo(&main);
    if (qtPrompt) {
        RegisterTimPromoDialog(*qtPrompt, *main.FTimPromo);
        // Made for each use, so they can be asked for from here on.
        RegisterTestIDDialog(*qtPrompt, &main);
        RegisterGetPassDialog(*qtPrompt, &main);
    }
    // At the picture viewer's place: the decks named on the command line open
    // now, relying on none of the windows after it.
    main.OpenCommandLineDecks(arguments);
    main.FWarn2Min = new TFWarn2Min(&main);
    main.FActualAnswer = new TFActualAnswer(&main);
    main.FMyAnswer = new TFMyAnswer(&main);
    if (qtPrompt) {
        RegisterActualAnswerDialog(*qtPrompt, *main.FActualAnswer);
        RegisterMyAnswerDialog(*qtPrompt, *main.FMyAnswer);
    }
}

int RunProgram(const QStringList& arguments)
{
    const QString serverName = platform::instanceServerName(ProgramDataFolderPath());
    SocketLink link(serverName);
    const std::unique_ptr<TFMain> main = StartProgram(arguments, link);
    if (!main)
        return 0;
    platform::InstanceServer* server = main->ListenForOtherCopies(serverName);
    // A later copy asked this one to make way: it has closed and now ends.
    QObject::connect(server, &platform::InstanceServer::answered, server, [](const QByteArray&, const QByteArray& reply) {
        if (reply == instance::Closed)
            QCoreApplication::exit(0);
    });
    return QApplication::exec();
}

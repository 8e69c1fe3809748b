#include "shell/MainBlock.h"

#include "deck/FileUtils.h"
#include "platform/gui/LocalInstance.h"
#include "shell/SingleInstance.h"
#include "shell/StartupFolders.h"
#include "shell/TFMain.h"

#include <QApplication>

namespace {

class SocketLink final : public TOtherCopyLink {
public:
    explicit SocketLink(QString name) : m_name(std::move(name)) {}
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
    CreateLongLivedWindows(*main);
    return main;
}

void CreateLongLivedWindows(TFMain&)
{
    // Each long-lived window joins here, in this order, when it exists:
    // rvActionsResource, FWarningDlg, FQuestion, FAnswer, FGlossary, FZoom,
    // FTimPromo, FBmpview (whose creation opens the decks named on the command
    // line, so that opening relies on none of the windows after it), FStats,
    // FFind, FWarn2Min, FActualAnswer, FZoomRTF, FPrintPreview, FPVChar, FMyAnswer.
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

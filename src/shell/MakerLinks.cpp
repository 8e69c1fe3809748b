/*
 * Opens the maker's web pages in the user's browser and new mails in the user's mail program, and
 * builds the recommendation mail's text.
 */
#include "shell/MakerLinks.h"

#include "deck/ProductInfo.h"
#include "platform/Prompt.h"

#include <QDesktopServices>
#include <QUrlQuery>

void OpenMakerPage(const QString& page, bool connected)
{
    // The caller says whether a connection exists; without one, no browser is tried at all.
    if (!connected) {
        platform::showMessage(ApplicationTitle, QStringLiteral("You must be connected to the Internet to use this function."),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
        return;
    }
    // openUrl returns false when nothing takes the page, so the address is shown for the user to
    // type in.
    if (!QDesktopServices::openUrl(QUrl(page)))
        platform::showMessage(ApplicationTitle,
            QStringLiteral("Quorvane cannot reach your web browser. Please open your browser and go to ") + page
                + QStringLiteral(" yourself."),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
}

bool OpenMailMessage(const QString& to, const QString& subject, const QString& body)
{
    QUrl mail(QStringLiteral("mailto:") + to);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    // An empty body adds no body item to the mailto query.
    if (!body.isEmpty())
        query.addQueryItem(QStringLiteral("body"), body);
    mail.setQuery(query);
    return QDesktopServices::openUrl(mail);
}

QString TellAFriendBody()
{
    return QStringLiteral("I have been using Quorvane, a study-card program, and it has made learning large amounts "
                          "of material much easier: vocabulary, definitions, dates, anything that has to be memorised. "
                          "It picks the cards you need most, keeps track of what you know and can even run timed tests. "
                          "You can read about it at ")
        + MakerWebSite;
}

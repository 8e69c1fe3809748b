#pragma once

#include <QString>
#include <QUrl>

// The maker's web pages and mail addresses behind the Help menu and the
// recommendation mail, and how they are opened: in the user's own browser and
// mail program. Nothing here needs the network to start the program.

inline const QString MakerWebSite = QStringLiteral("https://www.palvarine.example/quorvane/");
inline const QString MakerStudyFilesPage = QStringLiteral("https://www.palvarine.example/quorvane/decks/");
inline const QString MakerSkinsPage = QStringLiteral("https://www.palvarine.example/quorvane/skins/");
inline const QString MakerLatestVersionPage = QStringLiteral("https://www.palvarine.example/quorvane/latest/");
inline const QString MakerSupportAddress = QStringLiteral("support@palvarine.example");
inline const QString MakerSalesAddress = QStringLiteral("sales@palvarine.example");

// Opens the page in the user's browser. Without a network connection, or when
// no browser takes the page, a message says so and gives the address.
void OpenMakerPage(const QString& page, bool connected);

// Opens a new message in the user's mail program; false when none takes it.
bool OpenMailMessage(const QString& to, const QString& subject, const QString& body = {});

// The recommendation mail's subject line and text.
inline const QString TellAFriendSubject = QStringLiteral("Quorvane Study Aid");
QString TellAFriendBody();

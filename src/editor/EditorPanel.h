/*
 * Declares the editor's right-hand panel. Its constructor creates every control with the panel as
 * parent, so the controls are deleted along with it. The public pointer members let the owning
 * editor connect and read them; each is null until the constructor sets it.
 */
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// The panel on the right of the editor: the pair's category, navigation, the
// pair commands and the page switches.
class EditorPanel : public QWidget {
    Q_OBJECT
public:
    explicit EditorPanel(QWidget* parent);

    QComboBox* ECategory = nullptr;
    QPushButton* BBSave = nullptr;
    QToolButton* BBStart = nullptr;
    QToolButton* BBDown = nullptr;
    QToolButton* BBUp = nullptr;
    QToolButton* BBEnd = nullptr;
    QLineEdit* EGoToPair = nullptr;
    QPushButton* BBGoToPair = nullptr;
    QPushButton* BBAddPair = nullptr;
    QPushButton* BBAddAtEnd = nullptr;
    QPushButton* BBDeletePair = nullptr;
    QPushButton* BBCopyPairTo = nullptr;
    QPushButton* BBMovePairTo = nullptr;
    QPushButton* BBRunPair = nullptr;
    QPushButton* BBFind = nullptr;
    QPushButton* BBSpellPair = nullptr;
    QPushButton* BBHelp = nullptr;
    QPushButton* BBClose = nullptr;
    QCheckBox* CBAutoResetPage = nullptr;
    QCheckBox* CBOpenToQuickDeck = nullptr;
};

#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QSpinBox;
class QToolButton;

// The glossary buttons of a typing panel: the set chooser, the character
// button and ten buttons that paste their glossary entry into the box last
// typed in.
class TGlossaryPanel : public QWidget {
    Q_OBJECT
public:
    explicit TGlossaryPanel(QWidget* parent = nullptr);

    QLabel* Label = nullptr;
    QSpinBox* SetNumber = nullptr; // SEA or SEAC
    QToolButton* OWChar = nullptr; // SBOWChar or SBOWCharC
    std::array<QToolButton*, 10> Buttons{}; // SBG1A .. SBG10A (or ...AC)

signals:
    void entryClicked(int button);
};

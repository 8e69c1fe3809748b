#pragma once

#include <QWidget>

#include <array>

class QPushButton;

// The narrowest a glossary button becomes; wider when its face needs it.
inline constexpr int GlossaryButtonMinimumWidth = 24;
class QSpinBox;

// A row of ten glossary buttons over a question or answer box, with the button
// that edits the glossary and the number of the set in use (PGlossaryQ with
// SBG1Q-SBG10Q, SBPQ, SEQ; PGlossaryA with SBG1A-SBG10A, SBPA, SEA).
class GlossaryPanel : public QWidget {
    Q_OBJECT
public:
    GlossaryPanel(QWidget* parent, bool questionSide);

    std::array<QPushButton*, 10> SBG{};
    QPushButton* SBP = nullptr;
    QSpinBox* SE = nullptr;
};

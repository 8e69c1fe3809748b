/*
 * Builds and shows the find messages. FindMessageText joins the opening, the search text's inline
 * items and the ending into one paragraph, keeping the search text's styles. TFFindMessage shows
 * that document with either Yes and No or OK, and each button closes the dialog with its modal
 * result.
 */
#include "editor/TFFindMessage.h"

#include "richview/RichEdit.h"
#include "rvf/Document.h"
#include "shell/ModalResult.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <memory>

rvf::Document FindMessageText(const QString& opening, const rvf::Document& search, const QString& ending)
{
    // The new document uses the search document's style sheet, so the copied items keep their
    // styles.
    rvf::Document text(search.context().Sheet);
    text.addParagraph(opening + u' ', 0);
    for (const rvf::TCustomRVItemInfo& item : search) {
        // Only what stands in the line: a line of its own would break the sentence.
        if (item.isFullLine())
            continue;
        rvf::TCustomRVItemInfo part = item;
        // Each item loses its line break and joins the one before it, so everything runs on in
        // paragraph 0 after the opening.
        part.ItemOptions = quint8((part.ItemOptions & ~rvf::rvioBR) | rvf::rvioSameAsPrev);
        part.ParaNo = 0;
        text.appendItem(std::move(part));
    }
    rvf::TCustomRVItemInfo end = rvf::TCustomRVItemInfo::makeText(u' ' + ending, 0, 0, true);
    end.ItemOptions |= rvf::rvioSameAsPrev;
    text.appendItem(std::move(end));
    return text;
}

TFFindMessage::TFFindMessage(const QString& title, const rvf::Document& text, bool yesNo, QWidget* parent)
    : QDialog(parent)
    , Memo1(new richview::RichView(this))
    , BBYes(new QPushButton(QStringLiteral("&Yes"), this))
    , BBOK(new QPushButton(QStringLiteral("&OK"), this))
    , BBNo(new QPushButton(QStringLiteral("&No"), this))
    , m_yesNo(yesNo)
{
    setWindowTitle(title);
    Memo1->setBackgroundColor(palette().color(QPalette::Button));
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->loadDocument(text);
    // As high as the text at the window's width, within reason: a long search text scrolls.
    // Measured on a copy: the box lays its own document out at its current, still narrow, width.
    const std::unique_ptr<QTextDocument> measured(Memo1->document()->clone());
    measured->setTextWidth(360);
    const int line = Memo1->fontMetrics().lineSpacing();
    // The height is kept between 3 and 12 lines: with a line spacing of 16 that is 48 to 192
    // pixels, so a short message measured at 36 is raised to 48.
    Memo1->setFixedHeight(std::clamp(int(measured->size().height()) + 2 * Memo1->frameWidth(), 3 * line, 12 * line));
    Memo1->setMinimumWidth(360);
    BBYes->setVisible(yesNo);
    BBNo->setVisible(yesNo);
    BBOK->setVisible(!yesNo);
    (yesNo ? BBYes : BBOK)->setDefault(true);
    connect(BBYes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BBNo, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(BBOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {BBYes, BBOK, BBNo})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(QSize(386, 115).expandedTo(minimumSizeHint()));
    FormShow();
}

// Focus goes to the same button that is the default.
void TFFindMessage::FormShow()
{
    (m_yesNo ? BBYes : BBOK)->setFocus();
}

#include "shell/TFQuestion.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "platform/WinPath.h"
#include "richview/QtStyles.h"
#include "shell/GlossaryPanel.h"
#include "shell/StudyCells.h"
#include "shell/StudyState.h"
#include "shell/TFMain.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QToolButton>

// The question window's pictures, sound, glossary buttons and pop-up menu.

namespace winpath = platform::winpath;

QString TFQuestion::ResolvePairFile(const QString& kind) const
{
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    const TDeckSetUp& s = SetUp();
    const QString stored = kind == u"BMP" ? pair.GraphicFile
        : kind == u"BMPALLQ"              ? s.AllQGraphic
        : kind == u"BMPALLA"              ? s.AllAGraphic
                                          : pair.MediaFile;
    return winpath::resolveExisting(stored);
}

QImage TFQuestion::LoadPairPicture(const QString& file)
{
    m_pictureFile = file;
    QImageReader reader(winpath::toLocal(file));
    reader.setAutoTransform(true);
    return reader.read();
}

void TFQuestion::PickAutoChoices()
{
    TDeckSession& deck = Deck();
    TCurrentPair& pair = DeckDocuments().CurrentPair;
    const TDeckSetUp& s = SetUp();
    const int right = s.AnsFirst == 1 || s.RandAnsFirst == 1 ? 0 : 1;
    pair.OptionCells[0] = DeckDocuments().WorkCells[size_t(right)];
    deck.ChoiceCount = 1;
}

const rvf::Document& TFQuestion::RightChoicesDisplay(int pairNo)
{
    Q_UNUSED(pairNo);
    rvf::TRVTableCellData& display = *DeckDocuments().WorkCells[13];
    display.setParagraph(DeckDocuments().CurrentPair.AnswerCode, StringsStyle());
    return display;
}

void TFQuestion::OpenPairMedia()
{
    const TDeckSetUp& s = SetUp();
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    QString file;
    if (s.QAMode != qmFastTimed) {
        if (!pair.MediaFile.isEmpty()) {
            file = ResolvePairFile(QStringLiteral("MM"));
        } else {
            const QString wav = Study().QuestionWAVFile;
            file = QFileInfo(wav).isFile() ? wav : winpath::resolveExisting(wav.chopped(4) + QStringLiteral(".mp3"));
        }
    }
    m_mediaFile = file;
    MP1Play->setEnabled(!file.isEmpty());
    MP1Stop->setEnabled(false);
    MP1Previous->setEnabled(false);
}

void TFQuestion::ClosePairMedia()
{
    m_mediaFile.clear();
    for (QToolButton* b : {MP1Play, MP1Stop, MP1Previous})
        b->setEnabled(false);
}

bool TFQuestion::PlayHintMedia(const QString& file)
{
    Q_UNUSED(file);
    return false;
}

QString TFQuestion::GlossaryButtonFace(int entry) const
{
    const int firstCharacter = SetUp().UseFirstCharacter;
    const rvf::TRVTableCellData* cell = GlossaryEntry ? GlossaryEntry(SetUp().UseGlossarySet, entry) : nullptr;
    if (firstCharacter == 0 || !cell)
        return QString::number(entry % 10);
    return cell->plainText().left(firstCharacter == 1 ? 1 : 2);
}

QFont TFQuestion::GlossaryButtonFont(int entry) const
{
    const TDeckSetUp& s = SetUp();
    const rvf::StyleSheet& deckSheet = *DeckDocuments().RVStyleQ;
    const auto fontOf = [](const rvf::StyleSheet& sheet, int styleNo) {
        return styleNo >= 0 && size_t(styleNo) < sheet.TextStyles.size()
            ? richview::charFormatOf(sheet.TextStyles[size_t(styleNo)]).font()
            : QFont();
    };
    if (s.UseFirstCharacter == 0)
        return fontOf(deckSheet, 0);
    if (s.UsePasteSpecial == 1)
        return fontOf(deckSheet, entry > 10 ? 2 : 1);
    const rvf::TRVTableCellData* cell = GlossaryEntry ? GlossaryEntry(s.UseGlossarySet, entry) : nullptr;
    if (!cell)
        return fontOf(deckSheet, 0);
    for (const rvf::TCustomRVItemInfo& item : *cell)
        if (item.isText())
            return fontOf(cell->styleSheet(), item.StyleNo);
    return fontOf(cell->styleSheet(), 0);
}

void TFQuestion::SEAChange(int set)
{
    SetUp().UseGlossarySet = set;
    SetupFIBGlossaryButtons();
}

void TFQuestion::CreatePopupMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto forward = [this](const QString& caption, QAction* target) {
        QAction* item = PopupMenu1->addAction(caption);
        connect(item, &QAction::triggered, target, &QAction::trigger);
        m_popupTargets.insert(item, target);
        return item;
    };
    RealOptions = forward(QStringLiteral("&Options"), m_main->QAModes1);
    PopupMenu1->addSeparator();
    EditCurrentPair1 = forward(QStringLiteral("&Edit Current Q&&A Pair"), m_main->EditCurrentPair);
    CopyCurrentPair1 = forward(QStringLiteral("&Copy Current Q&&A Pair"), m_main->CopyCurrentQAPair1);
    DeleteCurrentPair1 = forward(QStringLiteral("&Delete Current Q&&A Pair"), m_main->DeleteCurrentPair);
    GoToPreviousPair1 = PopupMenu1->addAction(QStringLiteral("Go To Pre&vious Pair"));
    connect(GoToPreviousPair1, &QAction::triggered, this, [this] { GoToPair1Click(TGoTo::Previous); });
    GoToPair1 = PopupMenu1->addAction(QStringLiteral("&Go To Pair..."));
    connect(GoToPair1, &QAction::triggered, this, [this] { GoToPair1Click(TGoTo::Number); });
    PopupMenu1->addSeparator();
    InsertPair1 = forward(QStringLiteral("&Insert New Q&&A Pair After This One"), m_main->InsertNewPair);
    InsertNewQAPairAtEndOfDeck1 = forward(QStringLiteral("I&nsert New Q&&A Pair At End Of Deck"), m_main->AddPairAtEnd);
    PopupMenu1->addSeparator();
    FileStatistics1 = forward(QStringLiteral("&File Statistics..."), m_main->FileStatistics);
    PairStatistics1 = PopupMenu1->addAction(QStringLiteral("&Pair Statistics..."));
    connect(PairStatistics1, &QAction::triggered, this, &TFQuestion::PairStatistics1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFQuestion::PopupMenu1Popup);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    connect(PopupMenu3->addAction(QStringLiteral("Reset Status Bar Statistics")), &QAction::triggered, this,
        &TFQuestion::ResetStatusBarStatistics1Click);
}

void TFQuestion::PopupMenu1Popup()
{
    const bool preview = Study().EditorPreview;
    const bool studyFile = Deck().CompiledKind == ckStudy;
    for (QAction* item : {RealOptions, CopyCurrentPair1, GoToPair1, FileStatistics1})
        item->setEnabled(!preview);
    for (QAction* item : {EditCurrentPair1, DeleteCurrentPair1, InsertPair1, InsertNewQAPairAtEndOfDeck1})
        item->setEnabled(!preview && !studyFile);
    // A command whose work is not there yet stays unavailable here too.
    for (auto it = m_popupTargets.cbegin(); it != m_popupTargets.cend(); ++it)
        if (!m_main->ItemBuilt(it.value()))
            it.key()->setEnabled(false);
}

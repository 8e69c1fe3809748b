#pragma once

#include "study/AnswerRules.h"
#include "study/StudyMedia.h"
#include "study/StudyPopupMenu.h"
#include "study/StudyWindow.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class TFMain;
struct TCurrentPair;
class TPictureBox;
namespace platform {
class MediaPlayer;
class PlayerSoundOutput;
class SoundOutput;
class VideoSurface;
} // namespace platform
namespace richview {
class RichView;
} // namespace richview

// The answer window: the answer of the pair the question window handed over,
// judged by the program or by the learner. Each show judges and builds the
// window for CurrentPairNo (FormShow, run by ShowWindow); leaving it records
// the verdict, picks the next pair and shows the question again (FormHide,
// run by HideWindow).
class TFAnswer : public TStudyWindow, public TStudyPopupItems {
    Q_OBJECT
public:
    explicit TFAnswer(TFMain* mainWindow);
    ~TFAnswer() override;

    // Presenting and judging (TFAnswerShow.cpp).
    void FormShow() override;
    void ShowMYAnswer1Click();
    void ResetStatusBarStatistics1Click();
    void imageClick() { ImageClick(); }
    using TPlayerButton = TStudyPlayerButton;
    void MP2Click(TPlayerButton button);
    void MP2Notify();

    // Leaving the answer (TFAnswerLeave.cpp).
    void FormHide() override;
    void BBCorrectClick();
    void BBIncorrectClick();
    void BBTryAgainClick();
    void BBNextQClick();
    void Timer1Timer() override;
    void StopAutoPilot();
    void PauseAutoPilot();
    void PopUpTimeout();

    // Comments, marks, go-to, the menu and closing (TFAnswerCommands.cpp).
    void EnableComment(bool enabled, bool lit = true);
    void SBCommentClick();
    void Timer2Timer() override;
    // False when the comment named a program, a link or a media file and it
    // has been run; true for an ordinary comment.
    bool OpenCommentTarget(const QString& text);
    void BBAddToList1Click();
    void BBDisable1Click();
    enum class TGoTo { Number, Previous };
    void GoToPair1Click(TGoTo command);
    void FormResize() override;
    void PopupMenu1Popup();
    bool FormCloseQuery() override;
    void FormClose() override;

    // What other windows provide, set when they are created; unset, the
    // command that needs one does nothing.
    // Shows the editor again after a preview from it.
    std::function<void()> ShowEditor;

    // The regions, made by the first FormShow.
    QFrame* StatusPanel = nullptr;
    QLabel* PCategory = nullptr;
    QLabel* PANumber = nullptr;
    QLabel* PLeft = nullptr;
    QLabel* PLBox = nullptr;
    QToolButton* SBShowMyAnswer = nullptr;
    QLabel* PTotal = nullptr;
    QLabel* PCorrect = nullptr;
    QLabel* PIncorrect = nullptr;
    QLabel* PPercent = nullptr;
    QToolButton* SBComment = nullptr;
    QWidget* MP2 = nullptr;
    QToolButton* MP2Play = nullptr;
    QToolButton* MP2Previous = nullptr;
    QToolButton* MP2Stop = nullptr;

    QWidget* DE = nullptr;
    QPushButton* BBCorrect = nullptr;
    QPushButton* BBIncorrect = nullptr;
    QPushButton* BBShowAgain = nullptr;
    QPushButton* BBAddToList2 = nullptr;
    QPushButton* BBDisable2 = nullptr;
    QToolButton* SBStop1 = nullptr;
    QToolButton* SBPause1 = nullptr;

    QWidget* MC = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QPushButton* BBNextQ = nullptr;
    QPushButton* BBTryAgain = nullptr;
    QPushButton* BBAddToList1 = nullptr;
    QPushButton* BBDisable1 = nullptr;
    QToolButton* SBStop4 = nullptr;
    QToolButton* SBPause4 = nullptr;

    QWidget* BR = nullptr;
    QPushButton* BBReturnToQuestion = nullptr;

    QAction* ShowMYAnswer1 = nullptr;

    // The panel shown for the answer.
    TAnswerPanel Panel() const { return m_panel; }
    // Window state of the answer shown.
    int CommentIndex = 0;
    bool CommentFlashLit = false;
    int AnswerTickCount = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction (TFAnswer.cpp).
    void BuildWindow();
    void CreateStatusPanel();
    void CreateAnswerPanels();
    void CreatePopupMenus();
    void FillSeam();
    void ShowOnly(QWidget* panel);
    void SetAutopilotButtons(bool visible);

    // The steps of FormShow (TFAnswerShow.cpp).
    void PlaceAndColour();
    void ButtonsFromMarks();
    void PlaceWindow();
    // The window shares the question window's place ("SyncWin", unless the
    // question window stays open).
    bool Synchronised() const;
    bool LoadAnswer();
    void PlacePictureAndCompanion();
    void JudgeAndDisplay();
    // Keeps the verdict and plays a cheer or a jeer when one is due.
    void Judged(bool right);
    void JudgeChoice(TCurrentPair& pair);
    void JudgeFillIn(TCurrentPair& pair);
    void ShowIndicator(bool right);
    void FillStatusBar();
    void ChoosePanel();
    void ColourPairNumber();
    void ShowAnswerText();
    void OpenPairMedia();
    TAnswerFacts Facts() const;

    // Leaving (TFAnswerLeave.cpp).
    void KeepPlaces() const override;
    void RecordVerdict();
    void HandBack();
    void PopUpPause();
    void ShowQuestionWindow();

    // Pictures and sound (TFAnswerCommands.cpp).
    void SetPlayerButtons(bool play, bool stop, bool previous) override;
    bool PlayCommentMedia(const QString& file);
    void ShowComment(int comment, bool last);
    bool EditorOpenRefused();

    TFMain* m_main;
    TAnswerPanel m_panel = TAnswerPanel::DE;
    qint64 m_shownAtMs = 0; // when the last show ended, on the monotonic clock
    bool m_pairShown = false; // the show loaded the pair: its verdict may be recorded
    int m_commentImage = -1; // the image the comment button shows
    bool m_hasPicture = false;
    bool m_hasText = true;
    QString m_answerWAVFile;
    // Cheers and jeers play on a player of their own, so that leaving the
    // answer or opening its sound does not cut them short.
    platform::MediaPlayer* m_cheerPlayer = nullptr;
    std::unique_ptr<platform::PlayerSoundOutput> m_cheerOutput;
    platform::SoundOutput* m_previousOutput = nullptr;
};

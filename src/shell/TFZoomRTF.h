#pragma once

#include <QWidget>

namespace platform {
class QtPrompt;
}
namespace richview {
class RichView;
}

// Shows an RTF file in the view as well as it can be read: a damaged file as
// far as it makes sense, a file that is no RTF as its plain text, and a file
// that cannot be read as a line that says so.
void LoadRTFIntoView(richview::RichView& view, const QString& file);

// Full-screen rich text: the introduction's "Full Screen" and the study
// windows' rich-text companions. A click in it (or Escape) hides it.
class TFZoomRTF : public QWidget {
    Q_OBJECT
public:
    explicit TFZoomRTF(QWidget* mainWindow = nullptr);

    // Covers the screen with the file's text on the background colour; it
    // takes the keyboard and mouse until it is hidden again.
    void ShowRTFFile(const QString& file, const QColor& background);

    // Made by the first ShowRTFFile.
    richview::RichView* RichView1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWindow();
};

// Lets the study windows show a rich-text file here (the prompt dialog
// "TFZoomRTF", argument "RTFFile"), on white.
void RegisterZoomRTFDialog(platform::QtPrompt& prompt, TFZoomRTF& window);

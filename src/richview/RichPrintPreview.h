#pragma once

#include <QWidget>

// The preview control of the print component: one page at a time, scaled to
// fit the control, on a grey ground.
namespace richview {

class RichPrint;

class RichPrintPreview : public QWidget {
    Q_OBJECT
public:
    explicit RichPrintPreview(QWidget* parent = nullptr);

    // The print whose pages are shown (not owned); the first page shows.
    void setPrint(const RichPrint* print);
    int PageNo() const { return m_page; }
    int PagesCount() const;
    void First();
    void Previous();
    void Next();
    void Last();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void GoTo(int page);
    const RichPrint* m_print = nullptr;
    int m_page = 1;
};

} // namespace richview

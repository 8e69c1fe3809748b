#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;
class QSpinBox;
namespace richview {
class RichView;
}

// Page "Ta&ble View": the whole deck as a read-only table with its font size,
// one-line and sort controls.
class TableViewPage : public QWidget {
    Q_OBJECT
public:
    explicit TableViewPage(QWidget* parent);

    QSpinBox* SETableFont = nullptr;
    QCheckBox* CBOneLineTable = nullptr;
    QPushButton* BBSort = nullptr;
    richview::RichView* RichViewEdit1 = nullptr;
};

#pragma once

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// The layout of a small dialog that asks for one line: the label over the box
// and OK and Cancel at the bottom right. OK is the default button; Cancel
// rejects the dialog.
void LayOutLineEntry(QDialog& dialog, QLabel& label, QLineEdit& box, QPushButton& ok, QPushButton& cancel);

#pragma once

#include <QString>

// Finding a pair's picture or sound/video file on this machine. A stored name
// was valid where the deck was made; it is searched for in the deck's folder,
// the deck's picture or media folder and the shared-files folder, without
// regard to case, and its type is checked.
//
// Kind codes and where the stored name comes from:
//   "MM"      the media file of the side in CurrentPair
//   "BMP"     the picture file of the side in CurrentPair
//   "BMPALLQ" the deck setting "AllQGraphic"; "BMPALLA" "AllAGraphic"
//   "MMEQ", "MMEA" the editor's question and answer audio/video boxes
//   "MMEI"    the editor's introduction audio box (audio types only)
//   "BMPEQ", "BMPEA" the editor's question and answer picture boxes
// The editor's kinds take the name from editorBoxText, the text of the box the
// kind names; the others ignore it.
//
// Returns the path of the file to use, or an empty text after a message of its
// own (missing file, unsupported type, unknown kind). Nothing is changed.
QString ValidateFile(const QString& kind, const QString& editorBoxText = QString());

#include "shell/TFMain.h"

// The deck session: opening a deck (InitQZSFile), starting or resuming study
// (RunQZSFile) and the one close-deck command (FileExitQAClick, the item
// FileExitQA) come here with the deck store's loading and saving. Every open
// command of the frame already sets SourceFile and NewlyOpened and calls
// InitQZSFile; every close goes through FileExitQAClick.

void TFMain::InitQZSFile() {}

void TFMain::RunQZSFile() {}

void TFMain::FileExitQAClick() {}

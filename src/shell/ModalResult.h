#pragma once

// What the program's own modal windows answer through platform::prompt().dialog,
// numbered as their buttons' results. A window that is not there answers mrNone.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

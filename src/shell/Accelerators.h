#pragma once

// Makes a button's accelerator (Alt and the underlined letter of its caption)
// press it at once, in every window of the program. The toolkit's own press
// shows the button down for a tenth of a second before the command runs; the
// learner who steps through pairs by these keys would wait that long on every
// pair. A letter that two buttons of a window share still only moves the focus
// between them.
void InstallImmediateAccelerators();

#pragma once
// A box whose text is selected as the clerk enters it, so that what the
// clerk types replaces it. The selection waits for the click that gave the
// focus to place the cursor first (a moment later, once the click is
// handled); a key that comes before that moment (typed at once after the
// click, or queued while the program was busy) has the text selected before
// it, as it would have had a moment later, and the later selection is given
// up: it never selects what the clerk has already typed.
class QLineEdit;

namespace qv {

// Selects the box's text whenever it takes the focus (its lifetime).
void SelectOnEntry(QLineEdit* box);

} // namespace qv

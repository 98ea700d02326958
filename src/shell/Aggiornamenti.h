#pragma once

// The update reminder of the start-up: when no visit to the update page has been recorded for
// more than 30 days plus the extra days the user chose, shows the reminder dialog. Saves the date
// of the last visit and the extra days at every start, whether or not the dialog was shown.
void ControlloAvvisoAggiornamenti();

#pragma once

// Makes every window the main window and the other windows open by name known to the opener.
void registraJanelasShell();

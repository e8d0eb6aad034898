#pragma once

// Registers the receivables windows for `abreJanela`.
void registraJanelasReceber();

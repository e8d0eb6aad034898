#pragma once

// The cashier windows that other folders open by class name.
void registraJanelasCaixa();

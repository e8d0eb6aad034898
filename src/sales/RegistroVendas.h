#pragma once

// The sales and commission windows that other folders open by class name.
void registraJanelasVendas();

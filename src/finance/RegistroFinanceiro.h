#pragma once

// The finance windows that other folders open by class name.
void registraJanelasFinanceiro();

#pragma once

// Makes the stock windows known by class name.
void registraJanelasEstoque();

#pragma once

// Makes the registers' windows known by class name.
void registraJanelasCadastros();

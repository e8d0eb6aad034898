#pragma once

// The service-order windows that other folders open by class name.
void registraJanelasOS();

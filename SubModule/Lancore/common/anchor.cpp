namespace LOZ_SC_Space { int lancoreAnchor() { return 0; } }

// Compiled only to build the precompiled headers of a brontel_pch_owner target.

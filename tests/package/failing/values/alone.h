/* Compiles only after another header, which declares the name it returns:
   the scan takes the function for a body with an enum in it. */
static int first_state(void) { enum { LOCAL_STATE }; return STATE_OF_ANOTHER_HEADER; }

/* Holds one external definition, since ISO C does not allow an empty translation unit. */
int shared_pic_unused(void) { return 0; }

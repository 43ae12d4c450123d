/* Declares one variable and no enumeration, so there is no enumerator to take a value from. */
int no_enumeration;

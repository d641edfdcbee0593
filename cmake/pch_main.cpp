// Built only for the precompiled headers the test programs reuse.
int main()
{
    return 0;
}

"""What the content generators share: numbers rounded for the committed JSON."""


def r4(v):
    """The value with every float rounded to 4 decimals (lists, tuples and dicts throughout),
    so the written files stay small and do not change with the last bits of a computation."""
    if isinstance(v, float):
        return round(v, 4)
    if isinstance(v, (list, tuple)):
        return [r4(x) for x in v]
    if isinstance(v, dict):
        return {k: r4(x) for k, x in v.items()}
    return v

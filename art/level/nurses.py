def all_pieces():
    return {}
